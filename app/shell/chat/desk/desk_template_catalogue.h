#pragma once
// The fixed catalogue of question templates: questions with {blanks}, the choices and defaults
// of each blank, and which templates a user is offered. Pure data and text; no widgets.
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace quandrel {

class LiveFigures;

struct TemplateChoice final {
    QString label;  // on the chip and in the title
    QString value;  // put into the question

    friend bool operator==(const TemplateChoice&, const TemplateChoice&) = default;
};

struct DeskTemplate final {
    QString id;
    QString group;
    QString title;
    QString pattern;
    QString icon;
    bool needsPlan = false;
    QMap<QString, QString> defaults;  // per blank, over the general defaults

    // "\{(\w+)\}", ASCII word characters, compiled once.
    [[nodiscard]] static const QRegularExpression& blankPattern();
    // The blank names of the title in order of appearance (repeats listed again).
    [[nodiscard]] QStringList blanks() const;
    // The pattern with each {name} replaced by its value, or by nothing when the map has none.
    [[nodiscard]] QString question(const QMap<QString, QString>& values) const;
    // Digits grouped by three with ordinary spaces (7000 → "7 000"); for typed sums.
    [[nodiscard]] static QString moneyText(qint64 value);
};

// All 22 templates in catalogue order.
[[nodiscard]] const QList<DeskTemplate>& deskTemplateCatalogue();
// The catalogue row with the id, or none.
[[nodiscard]] const DeskTemplate* deskTemplateById(const QString& id);

namespace templateGroup {
inline const QString accounts = QStringLiteral("Аккаунты и скины");
inline const QString settings = QStringLiteral("Настройки и помощь");
inline const QString buying = QStringLiteral("Закупка");
inline const QString deals = QStringLiteral("Сделки и рынок");
inline const QString money = QStringLiteral("Продажи и деньги");
}  // namespace templateGroup

// The account labels of the live store in its order; none without a store.
[[nodiscard]] QStringList templateAccountLabels(const LiveFigures* live);

[[nodiscard]] QList<TemplateChoice> templateChoices(const QString& blank, const QStringList& accountLabels);
[[nodiscard]] QList<TemplateChoice> templateChoices(const QString& blank, const LiveFigures* live);
[[nodiscard]] QString templateDefault(const DeskTemplate& tpl, const QString& blank, const QStringList& accountLabels);
[[nodiscard]] QString templateDefault(const DeskTemplate& tpl, const QString& blank, const LiveFigures* live);
// The catalogue without plan templates while there is no plan and without account templates
// while the store lists no accounts.
[[nodiscard]] QList<DeskTemplate> templatesFor(const QStringList& accountLabels, bool hasPlan);
[[nodiscard]] QList<DeskTemplate> templatesFor(const LiveFigures* live, bool hasPlan);

}  // namespace quandrel
