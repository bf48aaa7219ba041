/*
 * Loads the message settings from the server, draws a control for each and sends every change as
 * it is made. load() fills _form or _error and redraw() builds the block from them. A pick or a
 * flip of the switch first puts the control back to the old value, then goes to save(), which
 * locks the controls, waits for the server's form and redraws. _saving lets one change through at
 * a time. Each kind's row does its own geometry, side by side or stacked depending on its width.
 */
#include "widgets/gates/message_kinds.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "l10n/settings_blocks_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/switch_row.h"

namespace quandrel {
namespace {

namespace sb = settingsBlocksTexts;

constexpr int kKindsChoiceMin = 200;
constexpr int kKindsChoiceMax = 280;

QString quietSubtitle(const MessageKindsForm& form) {
    return sb::ru(sb::quietFrom) + QString::number(form.quietFrom()) + sb::ru(sb::quietTo) +
           QString::number(form.quietTo()) + sb::ru(sb::quietAfter);
}

}  // namespace

// ---------------------------------------------------------------- drop-down

void ElidingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The room for text depends on the style's frame and arrow, so the style is asked for it. A
    // field 100 wide leaves 96 for the text; the lower bound of 0 covers a field narrower than the
    // margin. Only the local option is shortened, not the item itself.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    opt.currentText = fontMetrics().elidedText(opt.currentText, Qt::ElideRight, std::max(0, field.width() - 4));
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

// ---------------------------------------------------------------- one kind

MessageKindRow::MessageKindRow(QWidget* texts, QComboBox* choice, QWidget* parent)
    : QWidget(parent), _texts(texts), _choice(choice) {
    // No layout manages these two: resizeEvent() places them, so they are made children by hand.
    texts->setParent(this);
    choice->setParent(this);
    heightFollowsWidth(this, QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The drop-down asks for 200 to 280 but never gets more than half of what the gap leaves. At 460
// the half is (460 - 12) / 2 = 224, so a wish of 280 is cut to 224; at 600 the half is 294 and the
// full 280 fits. A width below the gap gives 0.
int MessageKindRow::choiceWidth(int w) const {
    const int wanted = std::clamp(_choice->sizeHint().width(), kKindsChoiceMin, kKindsChoiceMax);
    return std::max(0, std::min(wanted, (w - kGap) / 2));
}

// Must use the same widths as resizeEvent(), or the text would wrap to a height the row did not
// reserve. Side by side the taller part decides; stacked, both heights and the space between add
// up.
int MessageKindRow::heightForWidth(int w) const {
    const int choiceH = std::max(_choice->sizeHint().height(), _choice->minimumHeight());
    if (w >= kWideFrom) return std::max(choiceH, _texts->heightForWidth(w - kGap - choiceWidth(w)));
    return _texts->heightForWidth(w) + space::s + choiceH;
}

// Measured at 560, in the side-by-side form.
QSize MessageKindRow::sizeHint() const { return {kWideFrom + 100, heightForWidth(kWideFrom + 100)}; }
// Measured at 240, in the stacked form; the zero width leaves a parent free to make the row as
// narrow as it needs.
QSize MessageKindRow::minimumSizeHint() const { return {0, heightForWidth(240)}; }

void MessageKindRow::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int choiceH = std::max(_choice->sizeHint().height(), _choice->minimumHeight());
    // With a drop-down of 280 in a row of 600 the text gets 0 to 308 and the drop-down starts at
    // 320. Both are centred in height, and text taller than the row starts at 0, so its first line
    // stays visible.
    if (w >= kWideFrom) {
        const int cw = choiceWidth(w);
        const int textW = w - kGap - cw;
        const int textH = _texts->heightForWidth(textW);
        _texts->setGeometry(0, std::max(0, (height() - textH) / 2), textW, textH);
        _choice->setGeometry(w - cw, (height() - choiceH) / 2, cw, choiceH);
    } else {
        const int textH = _texts->heightForWidth(w);
        _texts->setGeometry(0, 0, w, textH);
        _choice->setGeometry(0, textH + space::s, w, choiceH);
    }
}

// ---------------------------------------------------------------- the section

MessageKindsSection::MessageKindsSection(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("message-kinds-section"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    setVisible(false);  // no space until loaded
    launch(load());
}

QCoro::Task<> MessageKindsSection::load() {
    // The shared pointer stays in the coroutine and keeps this client alive until the answer is
    // in, even if the holder moves on to another.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<MessageKindsForm> asking = client->messageKinds();
    std::optional<MessageKindsForm> form;
    // Success clears _error and a refusal fills it; _form is replaced only when a form came.
    _error = co_await refusalOf(this, std::move(asking), form);
    if (form) _form = std::move(form);
    redraw();
}

// Picking the option already in force sends nothing, nor does an item without a code or a pick
// made while another change is on its way.
void MessageKindsSection::pick(const QString& kind, const QString& current, const QString& picked) {
    if (_saving || picked.isEmpty() || picked == current) return;
    launch(save(MessageKindsForm::kindChange(kind, picked)));
}

QCoro::Task<> MessageKindsSection::save(Json change) {
    // Set before applySaving(), which reads it to lock the controls.
    _saving = true;
    applySaving();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<MessageKindsForm> changing = client->changeMessageKinds(std::move(change));
    std::optional<MessageKindsForm> answer;
    // A refusal is shown as a notice only. _error stays as it is, since it stands for a block that
    // could not be loaded.
    if (const auto refused = co_await refusalOf(this, std::move(changing), answer)) Notices::show(*refused);
    // Cleared before redraw(), which gives the new controls their enabled state from it.
    _saving = false;
    if (answer) {
        _form = std::move(answer);
        _error.reset();
    }
    // Redrawn either way: after a refusal every control shows the kept form's value again.
    redraw();
}

// Locks or unlocks the controls in place instead of rebuilding them, because save() starts inside
// the signal of the very drop-down that was used. Before the first redraw with something to show
// there is no body and nothing to do.
void MessageKindsSection::applySaving() {
    if (!_body) return;
    for (auto* combo : _body->findChildren<QComboBox*>()) combo->setEnabled(!_saving);
    if (_quiet) _quiet->setEnabled(!_saving);
    if (_quietGlow) _quietGlow->setEnabled(!_saving);
}

void MessageKindsSection::redraw() {
    if (_body) {
        _body->hide();
        _body->deleteLater();  // a drop-down may be inside its own signal
    }
    if (!_form && !_error) {
        setVisible(false);
        return;
    }
    const auto& t = AppTheme::current();
    auto* body = new QWidget;
    auto* column = flushColumn(body, space::m);
    // The form wins over an error, so the error text appears only when no form was ever loaded.
    // The return above guarantees that _error is set here.
    if (!_form) {
        auto* error = plainLabel(*_error, t.bodyMedium, t.shown(tone::softError));
        error->setObjectName(QStringLiteral("message-kinds-error"));
        column->addWidget(error);
    } else {
        body->setObjectName(QStringLiteral("message-kinds"));
        const MessageKindsForm& form = *_form;
        auto* heading = plainLabel(sb::ru(sb::kindsHeading), t.titleSmall);
        column->addWidget(heading);
        column->addWidget(plainLabel(form.note(), t.bodySmall, t.role(t.onSurfaceVariant)));
        for (const MessageKind& kind : form.kinds()) {
            auto* texts = new QWidget;
            auto* textColumn = flushColumn(texts, space::hair);
            textColumn->addWidget(plainLabel(kind.title, t.bodyMedium.withWeight(600)));
            textColumn->addWidget(plainLabel(kind.example, t.bodySmall, t.role(t.onSurfaceVariant)));
            auto* combo = new ElidingComboBox;
            combo->setObjectName(QStringLiteral("message-kind-") + kind.kind);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            // The width hint comes from 12 characters, not from the longest option, so a long
            // title cannot widen the drop-down; it is cut when painted.
            combo->setMinimumContentsLength(12);
            // Stays -1 when the server's value is not among the offered choices, and the drop-down
            // then shows none selected. If a choice occurs twice the first one counts.
            int current = -1;
            for (const MessageChoice& c : form.choices()) {
                // The count before adding is the index the item is about to get: the third choice
                // is found at 2.
                if (current < 0 && c.choice == kind.choice) current = combo->count();
                combo->addItem(c.title, c.choice);
            }
            combo->setCurrentIndex(current);
            combo->setEnabled(!_saving);
            // activated comes only from the user, so the setCurrentIndex() inside does not call
            // this handler again.
            connect(combo, &QComboBox::activated, this,
                    [this, combo, code = kind.kind, was = kind.choice, current](int index) {
                        // The drop-down shows the server's value until the server says otherwise.
                        combo->setCurrentIndex(current);
                        // The index is still the user's pick, although the drop-down has already
                        // gone back to the old item.
                        if (index >= 0) pick(code, was, combo->itemData(index).toString());
                    });
            column->addWidget(new MessageKindRow(texts, combo));
        }
        auto* quiet = new SwitchRow(sb::quietTitle, Text{"", ""}, settingsSwitchLook, [this](bool on) {
            // The switch moves when the answer says so, not at the tap.
            if (_quiet) _quiet->setOn(!on);
            // A tap during a save is put back like any other, but sends nothing.
            if (!_saving) launch(save(MessageKindsForm::quietHoursChange(on)));
        });
        quiet->setObjectName(QStringLiteral("message-kinds-quiet"));
        quiet->setSubtitle(quietSubtitle(form));
        quiet->setOn(form.quietHours());
        quiet->setEnabled(!_saving);
        _quiet = quiet;
        _quietGlow = new HoverGlow(quiet, 8, 12);
        _quietGlow->setEnabled(!_saving);
        column->addWidget(quiet);
    }
    _body = body;
    _layout->addWidget(body);
    setVisible(true);
}

}  // namespace quandrel
