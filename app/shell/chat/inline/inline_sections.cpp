#include "shell/chat/inline/inline_sections.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/inline_texts.h"
#include "shell/cards/chat_cards.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/inline/inline_kit.h"
#include "theme/answer_line_style.h"
#include "theme/inline_kit_style.h"
#include "widgets/kit/clamped_text.h"

namespace quandrel {

namespace {

// Texts shown whole: more lines than any panel text takes.
constexpr int kSectionTextLines = 40;

namespace cm = chat_mode_texts;

// The host is looked up when the panel is shown, since it is built before it has a place.
class HostedPanel final : public QWidget {
public:
    using Fill = std::function<void(QWidget* self, QVBoxLayout* column, InlineHost* host)>;
    explicit HostedPanel(Fill fill) : _fill(std::move(fill)) {
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(0, 0, 0, 0);
        _column->setSpacing(style::inlineKit.sectionGap);
    }

protected:
    bool event(QEvent* e) override {
        if ((e->type() == QEvent::ParentChange || e->type() == QEvent::Polish) && !_filled) {
            if (InlineHost* host = InlineHost::of(this)) {
                _filled = true;
                _fill(this, _column, host);
            }
        }
        return QWidget::event(e);
    }

private:
    Fill _fill;
    QVBoxLayout* _column;
    bool _filled = false;
};

ClampedText* bodyText(const QString& text, QWidget* parent) {
    const QRgb ink = style::inlineKit.sectionText;
    auto* label = new ClampedText(text, AppTheme::textFont(style::chatScale.body.at(ChatScale::of(parent).isHandheld())),
                                  [ink] { return QColor::fromRgba(ink); }, kSectionTextLines, parent);
    label->setLineHeight(style::inlineKit.emptyLineHeight);
    return label;
}

[[maybe_unused]] const bool kRegistered = [] {
    registerSectionInline(&sectionInline);
    registerPendingSection(&pendingSectionPanel);
    return true;
}();

}  // namespace

QWidget* sectionInline(const QString& id, const QString& title, const QString& description) {
    auto* panel = new HostedPanel([id, title](QWidget* self, QVBoxLayout* column, InlineHost* host) {
        if (!host->services().openSection) return;
        QPointer<InlineHost> held(host);
        auto* open = new InlineAction(cm::ru(cm::openOpen) + title + cm::ru(cm::quoteClose),
                                      QStringLiteral("open_in_full"),
                                      [held, id] {
                                          if (held) held->services().openSection(id);
                                      },
                                      QColor::fromRgba(style::inlineKit.accent), true, self);
        open->setObjectName(QStringLiteral("inline-open-") + id);
        column->addWidget(open, 0, Qt::AlignLeft);
    });
    panel->setObjectName(QStringLiteral("section-inline"));
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->addWidget(bodyText(description, panel));
    return panel;
}

QWidget* pendingSectionPanel(const QString& title) {
    auto* panel = new HostedPanel([title](QWidget* self, QVBoxLayout* column, InlineHost* host) {
        if (!host->services().ask) return;
        QPointer<InlineHost> held(host);
        auto* ask = new InlineAction(cm::ru(cm::askAboutOpen) + title + cm::ru(cm::quoteClose), QStringLiteral("help"),
                                     [held, title] {
                                         if (held) held->services().ask(title);
                                     },
                                     QColor::fromRgba(style::inlineKit.accent), true, self);
        ask->setObjectName(QStringLiteral("section-pending-ask"));
        column->addWidget(ask, 0, Qt::AlignLeft);
    });
    panel->setObjectName(QStringLiteral("section-pending"));
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    column->addWidget(bodyText(cm::ru(cm::pendingNoteOpen) + title + cm::ru(cm::pendingNoteClose), panel));
    return panel;
}

}  // namespace quandrel
