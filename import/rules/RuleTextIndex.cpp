/*
 * Builds the index in one pass over the collection. Each rule gets its list position as its order
 * and lands in exactly one place: the list of rules without text, the table of equal texts keyed
 * by upper-case text, or one pattern of the contained-text automaton. The automaton is built once,
 * from all collected patterns, after the pass. Candidates merges the orders from all three places
 * for one purpose text.
 */
#include "import/rules/RuleTextIndex.h"

#include <algorithm>

#include "import/rules/ImportRegel.h"
#include "import/rules/PatternAutomaton.h"
#include "import/rules/RuleMatching.h"

CRuleTextIndex::CRuleTextIndex(CImportRegel& rules) {
  CPatterns patterns;
  for (CImportRegelData& rule : rules) {
    // The order is taken before push_back, so it equals the rule's index in rules_, which
    // Rule(order) reads.
    const int order = static_cast<int>(rules_.size());
    rules_.push_back(&rule);
    IndexRule(rule, order, patterns);
  }
  automaton_ = std::make_unique<CPatternAutomaton>(patterns.texts);
}

CRuleTextIndex::~CRuleTextIndex() = default;

// Equal upper-case texts share one pattern of the automaton.
void CRuleTextIndex::IndexRule(CImportRegelData& rule, int order, CPatterns& patterns) {
  if (!RuleTextIsMandatory(rule)) {
    withoutText_.push_back(order);
    return;
  }
  std::string upper = RuleUpperText(rule.Kennstring);
  if (rule.KennstringEnthalten == 0) {
    equalTexts_[std::move(upper)].push_back(order);
    return;
  }
  // Every text contains the empty text.
  if (upper.empty()) {
    withoutText_.push_back(order);
    return;
  }
  // try_emplace offers the next free position; for a text already known it keeps the old one, so
  // containedRules_ stays parallel to patterns.texts.
  const auto [known, isNew] = patterns.positions.try_emplace(upper, static_cast<int>(patterns.texts.size()));
  if (!isNew) {
    containedRules_[known->second].push_back(order);
    return;
  }
  patterns.texts.push_back(std::move(upper));
  containedRules_.push_back({order});
}

void CRuleTextIndex::Candidates(std::string_view upperPurpose, std::vector<int>& orders) const {
  orders.assign(withoutText_.begin(), withoutText_.end());
  if (const auto equal = equalTexts_.find(upperPurpose); equal != equalTexts_.end())
    orders.insert(orders.end(), equal->second.begin(), equal->second.end());
  automaton_->Search(upperPurpose, [&](int pattern) {
    orders.insert(orders.end(), containedRules_[pattern].begin(), containedRules_[pattern].end());
  });
  // Every rule sits in exactly one of the three places, so no order repeats.
  std::sort(orders.begin(), orders.end());
}
