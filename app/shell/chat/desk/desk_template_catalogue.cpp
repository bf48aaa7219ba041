#include "shell/chat/desk/desk_template_catalogue.h"

#include "shell/live/live_figures.h"
#include "utils/server_hosts.h"

namespace quandrel {

const QRegularExpression& DeskTemplate::blankPattern() {
    static const QRegularExpression rx(QStringLiteral("\\{(\\w+)\\}"));
    return rx;
}

QStringList DeskTemplate::blanks() const {
    QStringList out;
    auto it = blankPattern().globalMatch(title);
    while (it.hasNext()) out << it.next().captured(1);
    return out;
}

QString DeskTemplate::question(const QMap<QString, QString>& values) const {
    QString out;
    qsizetype at = 0;
    auto it = blankPattern().globalMatch(pattern);
    while (it.hasNext()) {
        const auto m = it.next();
        out += pattern.mid(at, m.capturedStart() - at);
        out += values.value(m.captured(1));
        at = m.capturedEnd();
    }
    out += pattern.mid(at);
    return out;
}

QString DeskTemplate::moneyText(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

namespace {

DeskTemplate tplRow(const char* id, const QString& group, const char* title, const char* pattern, const char* icon,
                    bool needsPlan = false, QMap<QString, QString> defaults = {}) {
    return {QString::fromUtf8(id),      group, QString::fromUtf8(title), QString::fromUtf8(pattern),
            QString::fromUtf8(icon), needsPlan, std::move(defaults)};
}

QList<DeskTemplate> makeTemplateCatalogue() {
    using namespace templateGroup;
    const QMap<QString, QString> fifty{{QStringLiteral("money"), QStringLiteral("50 000")}};
    return {
        tplRow("buy", buying, "Хочу закупиться на {money} ₽", "хочу закупиться на {money} ₽", "shopping_cart"),
        tplRow("buy-venue", buying, "Закупка на {money} ₽ только на {venue}",
               "хочу закупиться на {money} ₽ только на {venue}", "storefront"),
        tplRow("buy-kind", buying, "{money} ₽ на {kind}", "хочу закупиться на {money} ₽ на {kind}", "local_offer"),
        tplRow("set", buying, "Сет на {side} до {money} ₽", "собери сет на {side} до {money} ₽", "shield", false, fifty),
        tplRow("fill", buying, "Добрать план до {money} ₽", "добери план до {money} ₽", "list", true, fifty),
        tplRow("fast", buying, "Что купить быстро продающееся на {money} ₽",
               "что купить быстро продающееся на {money} ₽", "bolt"),
        tplRow("deals", deals, "Лучшие сделки сейчас", "лучшие сделки сейчас", "local_offer"),
        tplRow("deals-from", deals, "Сделки от {percent}%", "сделки от {percent}%", "percent"),
        tplRow("rising", deals, "Что дорожает", "что дорожает", "trending_up"),
        tplRow("market", deals, "Рынок сегодня", "рынок сегодня", "insights"),
        tplRow("sales-week", money, "Продажи за неделю", "продажи за неделю", "bar_chart"),
        tplRow("earned-month", money, "Сколько я заработал за месяц", "сколько я заработал за месяц", "payments"),
        tplRow("money", money, "Сколько денег и когда придут", "сколько денег и когда придут",
               "account_balance_wallet"),
        tplRow("withdraw", money, "Вывести {money} ₽", "вывести {money} ₽", "payments"),
        tplRow("transfer", money, "Перевести {money} ₽ на {account}", "перевести {money} ₽ на {account}",
               "swap_horiz"),
        tplRow("accounts", accounts, "Что с аккаунтами", "что с аккаунтами", "inventory"),
        tplRow("skins", accounts, "Мои скины", "мои скины", "inventory_2"),
        tplRow("stuck", accounts, "Что не продаётся и почему", "что не продаётся и почему", "block"),
        tplRow("guard", accounts, "Код Steam Guard {account}", "код steam guard {account}", "shield"),
        tplRow("sections", settings, "Разделы списком", "список разделов", "list"),
        tplRow("settings", settings, "Настройки", "настройки", "settings"),
        tplRow("gaps", settings, "Что не настроено", "что не настроено", "tune"),
    };
}

QList<TemplateChoice> sameChoices(std::initializer_list<const char*> texts) {
    QList<TemplateChoice> out;
    for (const char* t : texts) out.append({QString::fromUtf8(t), QString::fromUtf8(t)});
    return out;
}

}  // namespace

const QList<DeskTemplate>& deskTemplateCatalogue() {
    static const QList<DeskTemplate> catalogue = makeTemplateCatalogue();
    return catalogue;
}

const DeskTemplate* deskTemplateById(const QString& id) {
    for (const DeskTemplate& t : deskTemplateCatalogue())
        if (t.id == id) return &t;
    return nullptr;
}

QStringList templateAccountLabels(const LiveFigures* live) {
    QStringList out;
    if (!live) return out;
    for (const MarketAccount& a : live->accounts) out << a.label;
    return out;
}

QList<TemplateChoice> templateChoices(const QString& blank, const QStringList& accountLabels) {
    if (blank == QLatin1String("money")) return sameChoices({"5 000", "10 000", "25 000", "50 000", "100 000"});
    if (blank == QLatin1String("percent"))
        return {{QStringLiteral("10%"), QStringLiteral("10")},
                {QStringLiteral("15%"), QStringLiteral("15")},
                {QStringLiteral("20%"), QStringLiteral("20")},
                {QStringLiteral("30%"), QStringLiteral("30")}};
    if (blank == QLatin1String("venue"))
        return {{QStringLiteral("Lis-skins"), QStringLiteral("lis-skins")},
                {QStringLiteral("Tradeit"), QStringLiteral("tradeit")},
                {QStringLiteral("Waxpeer"), QStringLiteral("waxpeer")},
                {QStringLiteral("Avan"), QStringLiteral("avan")},
                {kAimMarketName, QStringLiteral("aim-market")}};
    if (blank == QLatin1String("kind")) return sameChoices({"ножи", "перчатки", "наклейки"});
    if (blank == QLatin1String("side"))
        return {{QStringLiteral("КТ"), QStringLiteral("кт")}, {QStringLiteral("Т"), QStringLiteral("т")}};
    if (blank == QLatin1String("account")) {
        QList<TemplateChoice> out;
        for (const QString& label : accountLabels) out.append({label, label});
        return out;
    }
    return {};
}

QList<TemplateChoice> templateChoices(const QString& blank, const LiveFigures* live) {
    return templateChoices(blank, templateAccountLabels(live));
}

QString templateDefault(const DeskTemplate& tpl, const QString& blank, const QStringList& accountLabels) {
    if (auto it = tpl.defaults.constFind(blank); it != tpl.defaults.cend()) return *it;
    if (blank == QLatin1String("money")) return QStringLiteral("10 000");
    if (blank == QLatin1String("percent")) return QStringLiteral("15");
    const auto choices = templateChoices(blank, accountLabels);
    return choices.isEmpty() ? QString() : choices.first().value;
}

QString templateDefault(const DeskTemplate& tpl, const QString& blank, const LiveFigures* live) {
    return templateDefault(tpl, blank, templateAccountLabels(live));
}

QList<DeskTemplate> templatesFor(const QStringList& accountLabels, bool hasPlan) {
    QList<DeskTemplate> out;
    for (const DeskTemplate& t : deskTemplateCatalogue()) {
        if (t.needsPlan && !hasPlan) continue;
        if (accountLabels.isEmpty() && t.blanks().contains(QLatin1String("account"))) continue;
        out.append(t);
    }
    return out;
}

QList<DeskTemplate> templatesFor(const LiveFigures* live, bool hasPlan) {
    return templatesFor(templateAccountLabels(live), hasPlan);
}

}  // namespace quandrel
