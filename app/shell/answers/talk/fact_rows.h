#pragma once
// How the fact tables are written: a row's words, flags and texts, made into a Fact.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

#include "l10n/knowledge_texts.h"
#include "shell/answers/talk/intent_knowledge.h"

namespace quandrel {

struct FactRow final {
    QString words;
    bool bare = true;
    knowledgeTexts::FactWords text{};
    QStringList links;  // section ids; each gets its one button label
    bool notOnCount = false;
    bool notOnWear = false;
    std::optional<QRegularExpression> ignore;
};

// The words taken at the start of the request or after a character that is neither a letter nor a
// digit; any case.
[[nodiscard]] QRegularExpression factRx(const QString& words);
[[nodiscard]] Fact factOf(const FactRow& row);
// A fact text with the host table's names in place of "{market site}", "{aim-market name}" and
// "{Avan site}".
[[nodiscard]] QString factText(const char* text);
// Lines written one per "\n".
[[nodiscard]] QStringList factLines(const char* lines);
// The label of the button that opens a section; the id itself for a section no fact links to.
[[nodiscard]] QString factLinkLabel(const QString& section);

}  // namespace quandrel
