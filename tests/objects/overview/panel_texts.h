#pragma once
// What a panel shows as text, read the way a person would: labels, clamped texts, figure strips
// and buttons that are drawn, after the layouts have placed what was just added.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "shell/chat/kit/compact_objects.h"
#include "widgets/kit/clamped_text.h"

namespace quandrel::test {

inline QStringList panelTexts(const QWidget* root) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    const QWidget* top = root->window();
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) texts << l->text();
        if (const auto* c = qobject_cast<const ClampedText*>(w)) texts << c->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) texts << b->text();
        if (const auto* f = qobject_cast<const FigureStrip*>(w)) {
            for (const FigureParts& p : f->parts()) texts << p.caption << p.value;
        }
    }
    texts.removeAll(QString());
    return texts;
}

inline bool panelShows(const QWidget* root, const QString& text) {
    for (const QString& t : panelTexts(root))
        if (t.contains(text)) return true;
    return false;
}

}  // namespace quandrel::test
