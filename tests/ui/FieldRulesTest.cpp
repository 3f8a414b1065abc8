/*
 * Tests CFieldRules against a fake IRuleControls that keeps each control's text, tick and flags in
 * a map and writes every call to a journal. The table gives each id a control kind and a field
 * type, and the kind decides when a trigger counts as set: an edit needs text, a Number edit needs
 * a value other than zero, and a group depends on its members' ticks. Rules are added as trigger,
 * target and action number, then run by Evaluate for one trigger or by EvaluateAll. The tests
 * compare the journal's order, so the order in which the rules fire is part of what they check.
 */
#include "ui/FieldRules.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// kGroup exists only in the table and in AddGroup calls. The fake's state map has no entry for it,
// and the test at the end of TriggersAreSetByTheirKind expects an unknown id such as 77 to count
// as not set.
constexpr int kName = 1, kAmount = 2, kCheck = 3, kTarget = 4, kOther = 5, kRadio = 6, kGroup = 9;

// kAmount is the only Number field here, so "0,00" counts as unset for it while any text at all
// sets kName.
constexpr std::array<CControlDescriptor, 7> kTable = {{
    {kName, ControlKind::Edit, FieldType::Text, 20, nullptr, 0},
    {kAmount, ControlKind::Edit, FieldType::Number, 2, nullptr, 0},
    {kCheck, ControlKind::CheckBox, FieldType::Text, 0, nullptr, 0},
    {kTarget, ControlKind::Edit, FieldType::Text, 20, nullptr, 0},
    {kOther, ControlKind::Edit, FieldType::Text, 20, nullptr, 0},
    {kRadio, ControlKind::RadioButton, FieldType::Text, 0, nullptr, 0},
    {kGroup, ControlKind::Group, FieldType::Text, 0, nullptr, 0},
}};

// Controls as plain values, with a journal of what the rules did.
class CFakeControls final : public IRuleControls {
 public:
  // The plain state of one control, which the rules read through Value and change through the
  // setters below.
  struct CState {
    // Tests assign it std::string("..."): GCC 12 at -O3 mistakes assigning
    // a literal here for an overlapping copy (-Wrestrict).
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
  };

  // Uses at(), so reading an id that is not in states_ throws instead of adding a blank entry.
  CRuleControlValue Value(int id) const override { return {states_.at(id).text, states_.at(id).checked}; }
  void SetEnabled(int id, bool enabled) override { Log(id, enabled ? "enable" : "disable").enabled = enabled; }
  void Clear(int id) override {
    CState& state = Log(id, "clear");
    state.text.clear();
    state.checked = false;
  }
  void SetVisible(int id, bool visible) override { Log(id, visible ? "show" : "hide").visible = visible; }
  void SetChecked(int id, bool checked) override { Log(id, "check").checked = checked; }
  void SetReadOnly(int id, bool readOnly) override { Log(id, readOnly ? "readonly" : "editable").readOnly = readOnly; }

  // The test's own way in: it sets text or ticks without writing to the journal, so the journal
  // holds only what the rules did.
  CState& operator[](int id) { return states_[id]; }
  std::vector<std::string> journal;

 private:
  // Writes "<id> <action>" and returns the state to change. Because map::operator[] is used, an id
  // that is not there yet is added with default values.
  CState& Log(int id, const std::string& what) {
    journal.push_back(std::to_string(id) + " " + what);
    return states_[id];
  }
  std::map<int, CState> states_{{kName, {}}, {kAmount, {}}, {kCheck, {}}, {kTarget, {}},
                                {kOther, {}}, {kRadio, {}}};
};

class FieldRulesTest : public ::testing::Test {
 protected:
  CFakeControls controls;
  // Members are built in the order they are declared, so controls already exists when rules takes
  // a reference to it.
  CFieldRules rules{kTable, controls};
};

TEST_F(FieldRulesTest, TriggersAreSetByTheirKind) {
  EXPECT_FALSE(rules.IsSet(kName));
  controls[kName].text = std::string("x");
  EXPECT_TRUE(rules.IsSet(kName));
  controls[kAmount].text = std::string("0,00");
  EXPECT_FALSE(rules.IsSet(kAmount));
  controls[kAmount].text = std::string("0,01");
  EXPECT_TRUE(rules.IsSet(kAmount));
  // Both members have to be ticked before the group counts as set; ticking kCheck alone is not
  // enough.
  rules.AddGroup(kGroup, {kCheck, kRadio}, 3);
  controls[kCheck].checked = true;
  EXPECT_FALSE(rules.IsSet(kGroup));
  controls[kRadio].checked = true;
  EXPECT_TRUE(rules.IsSet(kGroup));
  EXPECT_FALSE(rules.IsSet(77));
}

TEST_F(FieldRulesTest, ActionsAndTheirOpposites) {
  rules.AddRule(kName, kTarget, 1);
  rules.AddRule(kName, kOther, 4);
  rules.AddRule(kName, kRadio, 6);
  controls[kTarget].text = std::string("alt");
  controls[kOther].text = std::string("bleibt");
  // With kName empty, action 1 disables and clears kTarget, action 4 enables kOther and action 6
  // shows kRadio. Once kName is set they turn around to enable, disable and hide, and action 4
  // never clears kOther's text.
  rules.Evaluate(kName);
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"4 disable", "4 clear", "5 enable", "6 show"}));
  EXPECT_EQ(controls[kOther].text, "bleibt");

  controls.journal.clear();
  controls[kName].text = std::string("Bank");
  rules.Evaluate(kName);
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"4 enable", "5 disable", "6 hide"}));
  EXPECT_EQ(controls[kOther].text, "bleibt");
}

TEST_F(FieldRulesTest, CheckCascadesResetStopsTheCascade) {
  // Rules of group members run only through their group or the cascade.
  rules.AddGroup(kGroup, {kCheck, kOther}, 0);
  rules.AddRule(kName, kCheck, 7);
  rules.AddRule(kCheck, kTarget, 5);
  rules.AddRule(kAmount, kOther, 8);
  rules.AddRule(kOther, kRadio, 6);
  controls[kName].text = std::string("x");
  controls[kAmount].text = std::string("3");
  // Action 7 ticks kCheck, and kCheck's own rule then shows kTarget. The journal ends with kOther
  // cleared and has no entry for kRadio, so kOther's rule does not follow that clear.
  rules.Evaluate(kName);
  EXPECT_TRUE(controls[kCheck].checked);
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"3 check", "4 show", "5 clear"}));
}

TEST_F(FieldRulesTest, ACycleRunsEveryRuleOnceAndEnds) {
  rules.AddRule(kName, kTarget, 1);
  rules.AddRule(kTarget, kOther, 1);
  rules.AddRule(kOther, kName, 1);
  controls[kName].text = std::string("x");
  controls[kTarget].text = std::string("y");
  controls[kOther].text = std::string("z");
  rules.Evaluate(kName);
  // Each rule of the three-step cycle fires once, in trigger order, and evaluation stops instead
  // of going back to kName. EvaluateAll runs all three rules again.
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"4 enable", "5 enable", "1 enable"}));
  controls.journal.clear();
  rules.EvaluateAll();
  EXPECT_EQ(controls.journal.size(), 3u);
}

TEST_F(FieldRulesTest, LockedDisableWinsOverLaterEnable) {
  rules.SetLocking(true);
  rules.AddRule(kName, kTarget, 2, RuleLock::HoldDisabled);
  rules.AddRule(kCheck, kTarget, 1);
  controls[kName].text = std::string("x");
  controls[kCheck].checked = true;
  // With locking on, the HoldDisabled rule keeps kTarget disabled. kCheck's enable rule adds
  // nothing to the journal even though kCheck is ticked.
  rules.Evaluate(kName);
  EXPECT_FALSE(controls[kTarget].enabled);
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"4 disable", "4 clear"}));
}

TEST_F(FieldRulesTest, GroupRulesRunBeforeTheTriggersOwn) {
  rules.AddGroup(kGroup, {kCheck, kRadio}, 0);
  rules.AddRule(kCheck, kOther, 5);
  rules.AddRule(kGroup, kTarget, 5);
  controls[kRadio].checked = true;
  rules.Evaluate(kCheck);
  // The group rule runs first (kRadio ticked with threshold 0 sets the group, so kTarget is
  // shown), then kCheck's own rule hides kOther. EvaluateAll writes nothing for this setup.
  EXPECT_EQ(controls.journal, (std::vector<std::string>{"4 show", "5 hide"}));
  controls.journal.clear();
  rules.EvaluateAll();
  EXPECT_TRUE(controls.journal.empty());
}

}  // namespace
