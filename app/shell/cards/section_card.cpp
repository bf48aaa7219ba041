#include "shell/cards/section_card.h"

#include <QLabel>

#include "l10n/desk_texts.h"
#include "shell/core/page_registry.h"
#include "shell/words/section_presets.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"

namespace quandrel {

IntentAnswer sectionCard(const QString& sectionId, const ShellLive*, const QList<ShellApp>& sections,
                         const AppContext& context, SectionCardOptions options) {
    namespace dt = desk_texts;
    const std::optional<ShellApp> app = shellAppById(sections, sectionId);
    IntentAnswer card;
    card.glyph = app ? app->glyph.value_or(app->id) : QStringLiteral("overview");
    card.accent = app ? app->accent.rgba() : tone::cyan;
    if (options.title) {
        card.title = *options.title;
    } else if (options.withdraw) {
        card.title = tx(dt::withdrawSum) + moneyText(options.withdraw->minor, options.withdraw->currency);
    } else if (sectionKeyOf(sectionId) == SectionKey::withdraw) {
        card.title = tx(dt::withdrawTitle);
    } else if (options.query && !options.query->label.isEmpty()) {
        card.title = tx(dt::dealsFor) + options.query->label;
    } else {
        card.title = app ? app->title : sectionId;
    }
    card.basis = AnswerBasis::figures;
    InlineViewLine line;
    line.id = sectionId;
    line.title = card.title;
    line.build = [sectionId, context, query = options.query, withdraw = options.withdraw]() -> QWidget* {
        // The page takes its preset as it starts, as it does in a window.
        if (query) context.get<ArbitragePreset>().set(*query);
        if (withdraw) context.get<WithdrawPreset>().set(*withdraw);
        return buildSectionPage(sectionId, context);
    };
    card.lines.append(line);
    return card;
}

}  // namespace quandrel
