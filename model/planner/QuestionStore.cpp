/*
 * Keeps question entries in a vector with at most one per key, searched linearly. Ask shows,
 * registers or remembers by its mode. GetAnswer shows an unanswered entry without storing the
 * answer. SetAnswer and ForgetAnswer edit a stored answer.
 */
#include "model/planner/QuestionStore.h"

#include <algorithm>

CQuestionStore::CEntry* CQuestionStore::Find(int key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [key](const CEntry& e) { return e.key == key; });
  return it == entries_.end() ? nullptr : &*it;
}

CQuestionStore::CEntry& CQuestionStore::FindOrAdd(MessageKind kind, int key, const std::string& text,
                                                   MessageButtons buttons) {
  if (CEntry* entry = Find(key)) return *entry;
  // push_back may reallocate, so references from earlier Find calls can go stale.
  entries_.push_back({kind, key, text, buttons});
  return entries_.back();
}

int CQuestionStore::Ask(MessageKind kind, int key, const std::string& text, MessageButtons buttons,
                        AskMode mode) {
  switch (mode) {
    case AskMode::Once:
      return ShowMessage(kind, text, buttons);
    case AskMode::Register:
      FindOrAdd(kind, key, text, buttons);
      return kNotAnswered;
    case AskMode::Remember:
      break;
  }
  CEntry& entry = FindOrAdd(kind, key, text, buttons);
  if (entry.answer == kNotAnswered) {
    // Copy what the box shows: the sink may call back into the store.
    const CEntry shown = entry;
    const int answer = ShowMessage(shown.kind, shown.text, shown.buttons);
    // A fresh Find, because the sink may have added entries or cleared the store; after a clear
    // the answer is returned but not stored.
    if (CEntry* again = Find(key)) again->answer = answer;
    return answer;
  }
  return entry.answer;
}

int CQuestionStore::GetAnswer(int key) {
  CEntry* entry = Find(key);
  if (entry == nullptr) return kNotAnswered;
  if (entry->answer != kNotAnswered) return entry->answer;
  const CEntry shown = *entry;
  // As in Ask, the copy outlives any change the sink makes; the answer is not stored.
  return ShowMessage(shown.kind, shown.text, shown.buttons);
}

void CQuestionStore::SetAnswer(int key, int answer) {
  // A preset on a new key makes a YesNo question with empty text; an existing entry keeps its
  // text.
  FindOrAdd(MessageKind::Question, key, std::string(), MessageButtons::YesNo).answer = answer;
}

int CQuestionStore::ForgetAnswer(int key) {
  CEntry* entry = Find(key);
  if (entry == nullptr) return 0;
  entry->answer = kNotAnswered;
  return 1;
}
