#pragma once
// The report screens' tests: the funds screens' world (scope, loopback server, navigator, a
// signed-in user in Russian) and finders for the labels a report shows.
#include <QLabel>

#include "screens/funds/funds_test_support.h"

namespace quandrel::test {

// The visible texts of the labels of that name under the root, in order.
inline QStringList labelTexts(const QWidget* root, const QString& name) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(name))
        if (l->isVisibleTo(root)) out << l->text();
    return out;
}

// Whether some visible label or section title under the root reads exactly the text.
inline bool readsText(const QWidget* root, const QString& text) {
    for (auto* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && l->text() == text) return true;
    for (auto* w : root->findChildren<QWidget*>())
        if (w->inherits("quandrel::KitSectionHeader") && w->isVisibleTo(root) && w->accessibleName() == text) return true;
    return false;
}

inline QString u8(const char* text) { return QString::fromUtf8(text); }

}  // namespace quandrel::test
