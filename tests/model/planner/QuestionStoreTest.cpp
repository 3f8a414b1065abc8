// Remembered answers: what is asked when, and what is remembered.
#include <gtest/gtest.h>

#include "model/planner/QuestionStore.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Formed the way the planner forms account question keys (posten id times
// kQuestionAccountChanges), here for posten 7.
constexpr int kKey = 7 * kQuestionAccountChanges;

int AskRemembering(CQuestionStore& store, int key = kKey) {
  return store.Ask(MessageKind::Question, key, "Frage", MessageButtons::YesNo, AskMode::Remember);
}

}  // namespace

// The first scripted answer is No, and it is kept for the key. ForgetAnswer returns 1 only for a
// key it held and 0 for an unknown key. Only after forgetting does the next ask show a message and
// get Yes.
TEST(QuestionStore, RememberModeAsksOncePerKeyUntilForgotten) {
  CScriptedMessages messages;
  CQuestionStore store;
  messages.Answer({kAnswerNo, kAnswerYes});
  EXPECT_EQ(AskRemembering(store), kAnswerNo);
  EXPECT_EQ(AskRemembering(store), kAnswerNo);  // remembered, not shown again
  EXPECT_EQ(messages.Shown().size(), 1u);

  EXPECT_EQ(store.ForgetAnswer(kKey), 1);
  EXPECT_EQ(store.ForgetAnswer(999), 0);
  EXPECT_EQ(AskRemembering(store), kAnswerYes);
  EXPECT_EQ(messages.Shown().size(), 2u);
}

// Once mode returns each scripted answer in turn and stores none: the count stays 0.
TEST(QuestionStore, OnceModeNeverRemembers) {
  CScriptedMessages messages;
  CQuestionStore store;
  messages.Answer({kAnswerYes, kAnswerNo});
  EXPECT_EQ(store.Ask(MessageKind::Question, kKey, "Frage", MessageButtons::YesNo, AskMode::Once), kAnswerYes);
  EXPECT_EQ(store.Ask(MessageKind::Question, kKey, "Frage", MessageButtons::YesNo, AskMode::Once), kAnswerNo);
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.GetAnswer(kKey), kNotAnswered);
}

// Register shows nothing and returns kNotAnswered; each GetAnswer then shows the registered text
// and returns that answer without keeping it.
TEST(QuestionStore, RegisteredQuestionIsAskedByGetAnswerWithoutRemembering) {
  CScriptedMessages messages;
  CQuestionStore store;
  EXPECT_EQ(store.Ask(MessageKind::Question, kKey, "Einträge behalten?", MessageButtons::YesNo, AskMode::Register),
            kNotAnswered);
  EXPECT_TRUE(messages.Shown().empty());
  messages.Answer({kAnswerYes, kAnswerNo});
  EXPECT_EQ(store.GetAnswer(kKey), kAnswerYes);
  EXPECT_EQ(store.GetAnswer(kKey), kAnswerNo);  // asked again: nothing was remembered
  EXPECT_EQ(messages.Texts().front(), "Einträge behalten?");
}

// A preset answer is returned without showing anything; Clear removes it again.
TEST(QuestionStore, PresetAnswerIsUsedWithoutAsking) {
  CScriptedMessages messages;
  CQuestionStore store;
  store.SetAnswer(kKey, kAnswerYes);
  EXPECT_EQ(AskRemembering(store), kAnswerYes);
  EXPECT_EQ(store.GetAnswer(kKey), kAnswerYes);
  EXPECT_TRUE(messages.Shown().empty());
  store.Clear();
  EXPECT_EQ(store.GetAnswer(kKey), kNotAnswered);
}

TEST(QuestionStore, StringTableQuestionIsFilledSafely) {
  CScriptedMessages messages;
  CQuestionStore store;
  messages.Answer(kAnswerYes);
  // The name goes into string 110 as plain text, so its %s stays literal in the shown message.
  EXPECT_EQ(store.AskString(MessageKind::Question, kKey, 110, MessageButtons::YesNo, AskMode::Remember,
                            std::string("Miete 100%s")),
            kAnswerYes);
  EXPECT_EQ(messages.Texts().front(),
            "Sollen die Änderungen von\"Miete 100%s\" in alle nachfolgende Monate übernommen werden ?");
}
