/*
 * Builds the conversation card for one section from the chat's section table, the options and the
 * live data. The title is settled first, by a fixed order of precedence, and then one panel line
 * is appended with the same query and withdrawal the title was made from.
 */
#include "shell/cards/section_card.h"

#include "l10n/inline_texts.h"
#include "l10n/opener_texts.h"
#include "shell/cards/chat_cards.h"
#include "shell/core/section_keys.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

namespace quandrel {

// The first match wins: a given title, a withdrawal, a labelled query, the chat table, the desk
// table. A withdrawal amount therefore gives a withdrawal title under any section id.
IntentAnswer sectionCard(const QString& sectionId, ShellLive* live, SectionCardOptions options) {
    namespace cm = chat_mode_texts;
    const ChatSection* row = chatSectionOf(sectionId);
    IntentAnswer card;
    card.glyph = row ? QString::fromUtf8(row->glyph) : QStringLiteral("overview");
    card.accent = row ? row->accent : tone::cyan;
    if (options.title) {
        card.title = *options.title;
    } else if (sectionId == QLatin1String("withdraw") || options.withdraw) {
        // The section opened without an amount has no sum to name.
        if (!options.withdraw) {
            card.title = cm::ru(cm::withdrawTitle);
        } else {
            // Without live data the sum is still written, by moneyText().
            const QString sum = live ? live->money(options.withdraw->minor, options.withdraw->currency)
                                     : moneyText(options.withdraw->minor, options.withdraw->currency);
            card.title = cm::ru(cm::withdrawSum) + sum;
        }
    } else if (options.query && !options.query->label.isEmpty()) {
        card.title = cm::ru(cm::dealsFor) + options.query->label;
    } else if (row) {
        card.title = QString::fromUtf8(row->title);
    } else {
        // A section the chat table leaves out takes its panel's title, never its key.
        card.title = sectionId;
        for (const openerTexts::DeskRow& desk : openerTexts::kDeskRows)
            if (sectionId == QLatin1String(desk.key)) card.title = QString::fromUtf8(desk.title);
    }
    card.lines.append(inlineViewFor(sectionId, live, options.query, options.withdraw));
    card.basis = AnswerBasis::figures;
    return card;
}

}  // namespace quandrel
