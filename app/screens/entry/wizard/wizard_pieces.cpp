#include "screens/entry/wizard/wizard_pieces.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/wizard_texts.h"
#include "platform/look_change.h"
#include "screens/entry/entry_column.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

WizardStepView::WizardStepView(const QString& name, QWidget* parent) : QWidget(parent) {
    redrawOnLookChange(this, [this] { render(); });
    setObjectName(name);
    auto* outer = flushColumn(this);
    const ScrollColumn page = centredScrollColumn(640, inset::page, space::m);
    _scroll = page.scroll;
    _column = page.column;
    outer->addWidget(_scroll);
    QScrollBar* bar = _scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (_restoreTo) bar->setValue(std::min(*_restoreTo, max));
        if (_reveal && _reveal->isVisible()) _scroll->ensureWidgetVisible(_reveal);
    });
    // once the user scrolls, the place is his
    connect(bar, &QScrollBar::actionTriggered, this, [this] {
        _restoreTo.reset();
        _reveal = nullptr;
    });
}

void WizardStepView::clear(std::initializer_list<QWidget*> keep) {
    // A new render keeps the place the user scrolled to and the kept input that had the focus:
    // the place is set again as the new column's height becomes known.
    _restoreTo = _scroll->verticalScrollBar()->value();
    QPointer<QWidget> focused;
    if (QWidget* f = QApplication::focusWidget())
        for (QWidget* k : keep)
            if (k && (k == f || k->isAncestorOf(f))) focused = f;
    if (focused)
        QTimer::singleShot(0, focused, [focused] {
            if (focused->isVisible()) focused->setFocus();
        });
    // the column holds widgets only (rows are widgets of their own)
    while (QLayoutItem* item = _column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            if (std::find(keep.begin(), keep.end(), w) != keep.end()) w->setParent(nullptr);
            else w->deleteLater();
        }
        delete item;
    }
}

void WizardStepView::reveal(QWidget* widget) { _reveal = widget; }

QLabel* wizardStepLine(int step) {
    namespace wt = wizardTexts;
    const auto& t = AppTheme::current();
    QLabel* l = plainLabel(tx(wt::stepBefore) + QString::number(step) + tx(wt::stepAfter), t.labelLarge, t.accent);
    l->setObjectName(QStringLiteral("wizard-step-line"));
    return l;
}

QLabel* wizardHeading(const QString& text) {
    QLabel* l = plainLabel(text, AppTheme::current().titleLarge);
    l->setObjectName(QStringLiteral("wizard-heading"));
    return l;
}

QLabel* wizardText(const QString& text) {
    const auto& t = AppTheme::current();
    return plainLabel(text, t.bodyMedium, t.mutedText);
}

QLabel* wizardError(const QString& text) {
    const auto& t = AppTheme::current();
    QLabel* l = plainLabel(text, t.bodyMedium, t.error);
    l->setObjectName(QStringLiteral("wizard-error"));
    return l;
}

WizardTipRow::WizardTipRow(const QString& iconName, const QString& text, QWidget* parent) : QWidget(parent) {
    const auto& t = AppTheme::current();
    auto* row = flushRow(this, space::sm);
    row->addWidget(new IconView(iconName, 20, t.accent), 0, Qt::AlignTop);
    row->addWidget(plainLabel(text, t.bodyMedium), 1, Qt::AlignTop);
}

}  // namespace quandrel
