/*
 * A scripted CAIAction for engine tests that logs each callback the engine makes and answers with
 * fixed, preset results. Every overridden callback passes through Note, which appends "<call>
 * <name>" to the shared log. When the problem is a CAIStdProb with a nonzero m_iFirst, Note also
 * appends "/<m_iFirst>". GetParameters and GetConditions push the preset parameterFirsts and
 * conditions into the set the engine hands in. A shared counter, raised on construction and
 * lowered on destruction, lets a test see how many actions are still alive.
 */
#include "ScriptedAction.h"

#include <algorithm>

// The base class is initialised before the members, so n[0] is read before n is moved into name;
// an empty name passes 0.
ScriptedAction::ScriptedAction(std::string n, int problemNumber, std::vector<std::string>* log, int* alive)
    : CAIAction(static_cast<int>(n.empty() ? 0 : n[0]), problemNumber), name(std::move(n)), m_log(log),
      m_alive(alive) {
    // A null counter pointer turns live counting off.
    if (m_alive != nullptr) ++*m_alive;
}

ScriptedAction::~ScriptedAction() {
    if (m_alive != nullptr) --*m_alive;
}

// With name "A", Note("Check", p) logs "Check A/3" if p is a CAIStdProb with m_iFirst 3, and
// "Check A" for any other problem. m_log is dereferenced without a check.
void ScriptedAction::Note(const char* call, CAIProblem* problem) {
    std::string entry = std::string(call) + " " + name;
    if (auto* p = dynamic_cast<CAIStdProb*>(problem); p != nullptr && p->m_iFirst != 0) {
        // Two appends: GCC 12 at -O3 mistakes "/" + std::string for an
        // overlapping copy (-Wrestrict).
        entry += '/';
        entry += std::to_string(p->m_iFirst);
    }
    m_log->push_back(entry);
}

int ScriptedAction::GetParameters(CAIProblem* problem, CParameterSet* parameters) {
    Note("GetParameters", problem);
    // Each value adds one parameter set, built from a CAIStdProb with that first value and zero or
    // null for the rest.
    for (int first : parameterFirsts) {
        CAIStdProb p(first, 0, 0.0, 0.0, nullptr);
        parameters->NewParameterSet(&p);
    }
    return 0;
}

int ScriptedAction::GetConditions(CAIProblem* problem, CConditionSet* set) {
    Note("GetConditions", problem);
    CAIStdProb p;  // one object reused for every condition, as the program does
    for (const ScriptedCondition& c : conditions) {
        p.CAISetStdProb(c.first, 0, 0.0, 0.0, nullptr);
        COptimizeOptions o;
        o.m_iPriority = c.priority;
        o.m_iHorizon = c.horizon;
        // Required conditions go to NewProblem and optional ones to NewMayProblem, each with its
        // own fresh priority and horizon options.
        if (c.required)
            set->NewProblem(c.number, &p, &o);
        else
            set->NewMayProblem(c.number, &p, &o);
    }
    return 0;
}

double ScriptedAction::GetValue(CAIProblem* problem, int, int) {
    Note("GetValue", problem);
    return value;
}

int ScriptedAction::Check(CAIProblem* problem) {
    Note("Check", problem);
    return checkResult;
}

void ScriptedAction::Prepare(CAIProblem* problem) { Note("Prepare", problem); }

void ScriptedAction::Solved(CAIProblem* problem) { Note("Solved", problem); }

// Perform returns 1 whatever the script says.
int ScriptedAction::Perform(CAIProblem* problem) {
    Note("Perform", problem);
    return 1;
}

void ScriptedAction::Reserved(CAIProblem* problem) { Note("Reserved", problem); }

// Only exact matches count, so "Check A" does not count "Check A/3".
int CountCalls(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
