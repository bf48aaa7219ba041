#pragma once
// The conversation's short memory as the router reads and writes it: what the talk is about, the
// last question as read, the last skin and the open buying plan.
#include <QString>
#include <memory>
#include <optional>

#include "shell/cards/plan_session.h"
#include "shell/words/skin_catalog.h"

namespace quandrel {

struct OracleMemory final {
    std::optional<QString> topic;  // "plan", "skin", "history", "sales", "deals", "money" …
    std::optional<QString> lastQuestion;
    std::optional<SkinMatch> skin;
    std::shared_ptr<PlanSession> plan;

    // All four fields taken from the other memory (the plan itself is shared).
    void adopt(const OracleMemory& other) { *this = other; }
    // Topic, last question and last skin go; the plan stays.
    void clear() {
        topic.reset();
        lastQuestion.reset();
        skin.reset();
    }
    // Cleared, and the plan goes too.
    void forget() {
        clear();
        plan.reset();
    }
    [[nodiscard]] OracleMemory copy() const { return *this; }
};

}  // namespace quandrel
