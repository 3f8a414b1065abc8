#pragma once

// A linked "von"/"bis" pair of month drop-down lists over the loaded
// months: choosing a "von" month refills "bis" with the months from it on,
// choosing a "bis" month refills "von" with those up to it; each keeps its
// month where it can. Changed() runs after the user changed either list.
// UI thread only.

#include <QObject>
#include <functional>

#include "model/MonthChoice.h"

class CDialogBase;

class CPeriodChoice : public QObject {
  Q_OBJECT

 public:
  // The lists are the screen's drop-down controls fromId and toId; the
  // object is a child of the screen.
  CPeriodChoice(CDialogBase& screen, int fromId, int toId);

  // Fills both lists with the loaded months of the current book, the
  // current month marked, showing first and last (clamped to the lists).
  void Fill(int firstMonthId, int lastMonthId);
  int FromMonth() const;
  int ToMonth() const;
  void SetEnabled(bool enabled);
  void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

 private:
  void FromChanged();
  void ToChanged();
  int Chosen(int controlId, const CMonthChoice& choice) const;

  CDialogBase& screen_;
  int fromId_;
  int toId_;
  CMonthChoice fromChoice_;
  CMonthChoice toChoice_;
  std::function<void()> changed_;
  bool filling_ = false;
};
