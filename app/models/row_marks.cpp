#include "models/row_marks.h"
#include "utils/server_hosts.h"

#include <algorithm>
#include <cmath>

#include "utils/money_text.h"

namespace quandrel {
namespace {
const QString kCaseTail = QStringLiteral(
    "Только отметка: двигают ли кейсы выкуп на маркете, ещё измеряется; цена, место и количество не меняются");

RowMark mark(const char* id, const char* icon, QString label, QString explanation, QRgb color) {
    RowMark m;
    m.id = QString::fromLatin1(id);
    m.icon = QString::fromLatin1(icon);
    m.label = std::move(label);
    m.explanation = std::move(explanation);
    m.color = QColor::fromRgba(color);
    return m;
}

QString whole(double v) { return QString::number(qint64(std::llround(v))); }
}  // namespace

QList<RowMark> orderMarks(const QList<RowMark>& marks, const QStringList& order) {
    QList<QPair<qsizetype, qsizetype>> ranked;  // rank, input position
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const qsizetype r = order.indexOf(marks.at(i).id);
        ranked.append({r < 0 ? order.size() : r, i});
    }
    std::sort(ranked.begin(), ranked.end());
    QList<RowMark> out;
    for (const auto& [rank, pos] : ranked) out << marks.at(pos);
    return out;
}

QList<RowMark> marksOnRow(const QList<RowMark>& marks) {
    QList<RowMark> out;
    for (const auto& m : marks) {
        if (!m.onRow) continue;
        out << m;
        if (out.size() == 2) break;
    }
    return out;
}

QString figureText(double x) {
    const double v = std::round(x * 10) / 10;
    if (v < 10 && v != std::floor(v)) return decimalText(v);
    return whole(v);
}

QString deliveryText(double minutes) {
    if (minutes < 60) return QStringLiteral("~") + whole(minutes) + QStringLiteral(" мин");
    return QStringLiteral("~") + figureText(minutes / 60) + QStringLiteral(" ч");
}

QString sentenceCase(const QString& t) {
    if (t.isEmpty()) return t;
    return t.left(1).toUpper() + t.mid(1);
}

QString venueName(const QString& id) {
    if (id == QLatin1String("tradeit")) return QStringLiteral("Tradeit");
    if (id == QLatin1String("lis-skins")) return QStringLiteral("Lis-skins");
    if (id == QLatin1String("waxpeer")) return QStringLiteral("Waxpeer");
    if (id == QLatin1String("avan")) return QStringLiteral("Avan");
    if (id == QLatin1String("aim-market")) return kAimMarketName;
    return id;
}

RowMark sweepEchoMark(const SweepEcho& echo) {
    return mark("sweepEcho", "replay_circle_filled",
                echo.daysToEcho < 1 ? QStringLiteral("эхо выкупа")
                                    : QStringLiteral("эхо выкупа через ") + QString::number(echo.daysToEcho) +
                                          QStringLiteral(" дн."),
                sentenceCase(echo.text) + QStringLiteral(". Только отметка: цена, место и количество не меняются"),
                mark_tone::amber);
}

RowMark cycleMark(const CycleMark& c) {
    const bool low = c.phase == QLatin1String("low");
    return mark("cyclePhase", low ? "south" : "north", c.shortText,
                sentenceCase(c.text) + QStringLiteral(". Только отметка: цена и порог не меняются"),
                low ? mark_tone::cyan : mark_tone::amber);
}

QList<RowMark> casePresenceMarks(const CasePresence& p) {
    QList<RowMark> out;
    if (!p.enteredSites.isEmpty() || !p.leftSites.isEmpty()) {
        const bool entered = !p.enteredSites.isEmpty();
        QStringList sentences;
        if (p.changeText) sentences << sentenceCase(*p.changeText) + QLatin1Char('.');
        sentences << sentenceCase(p.text) + QLatin1Char('.') << kCaseTail;
        out << mark("caseChange", entered ? "add_box" : "indeterminate_check_box",
                    entered ? QStringLiteral("добавили в кейсы: ") + p.enteredSites.join(QStringLiteral(", "))
                            : QStringLiteral("убрали из кейсов: ") + p.leftSites.join(QStringLiteral(", ")),
                    sentences.join(QLatin1Char(' ')), mark_tone::cyan);
    }
    if (!p.sites.isEmpty()) {
        RowMark m = mark("casePresence", "inventory_2",
                         QStringLiteral("в кейсах ") + (p.sites.size() == 1 ? QStringLiteral("1 сайта")
                                                                            : QString::number(p.sites.size()) +
                                                                                  QStringLiteral(" сайтов")),
                         sentenceCase(p.text) + QStringLiteral(". ") + kCaseTail, mark_tone::grey);
        m.onRow = false;
        m.inBlock = p.enteredSites.isEmpty() && p.leftSites.isEmpty();
        out << m;
    }
    return out;
}

QString wallShort(const WallTime& w) {
    const QString plus = w.atLeast ? QStringLiteral("+") : QString();
    if (!w.days) return QStringLiteral("стенка ") + QString::number(w.copies) + plus + QStringLiteral(" шт.");
    const QString d = *w.days >= 1 ? QStringLiteral("~") + whole(*w.days) : QStringLiteral("<1");
    return QStringLiteral("стенка ") + d + plus + QStringLiteral(" дн.");
}

QString wallLine(const WallTime& w) {
    const QString head = QStringLiteral("Стенка: под нашим порогом ") +
                         (w.atLeast ? QStringLiteral("не меньше ") : QString()) + QString::number(w.copies) +
                         QStringLiteral(" коп. конкурентов, их купят раньше наших");
    if (w.days && w.perDay) {
        const QString pace = *w.perDay >= 1 ? whole(*w.perDay) : decimalText(*w.perDay);
        const QString wait = *w.days >= 1 ? QStringLiteral("~") + whole(*w.days) + QStringLiteral(" дн.")
                                          : QStringLiteral("меньше дня");
        return head + QStringLiteral("; рынок берёт ~") + pace + QStringLiteral(" шт. в день — до нашей цены ") + wait +
               (w.atLeast ? QStringLiteral(" или больше") : QString()) +
               QStringLiteral(", если новых не выставят (по замеру продажа обычно приходит в разы позже: стенку "
                              "доливают).");
    }
    return head + QStringLiteral("; скорость покупок рынка неизвестна.");
}

QList<RowMark> boardRowMarks(const SkinBoardRow& row) {
    QList<RowMark> marks;
    if (row.whale) marks << mark("whale", "waves", QStringLiteral("крупный продавец"), row.whale->text, mark_tone::amber);
    if (row.sweepEcho) marks << sweepEchoMark(*row.sweepEcho);
    if (row.wall) {
        marks << mark("wall", "view_column", wallShort(*row.wall), wallLine(*row.wall), mark_tone::amber);
        if (row.wall->refillText)
            marks << mark("refill", "water_drop", QStringLiteral("стенку доливают"), *row.wall->refillText,
                          mark_tone::amber);
    }
    if (row.orderSupport)
        marks << mark("orderSupport", "front_hand", row.orderSupport->shortText, row.orderSupport->text,
                      row.orderSupport->covers ? mark_tone::green : mark_tone::cyan);
    if (row.cyclePhase) marks << cycleMark(*row.cyclePhase);
    if (row.saturating)
        marks << mark("saturating", "stacked_line_chart", QStringLiteral("рынок переполняется"),
                      row.saturating->explanation, mark_tone::amber);
    if (row.demand) {
        const bool burst = row.demand->burst();
        marks << mark("demand", burst ? "local_fire_department" : "ac_unit",
                      burst ? QStringLiteral("всплеск выкупа") : QStringLiteral("затишье выкупа"),
                      QStringLiteral("Радар спроса: ") + row.demand->text +
                          QStringLiteral(". Только отметка: бот цену из-за неё не меняет"),
                      burst ? mark_tone::green : mark_tone::amber);
    }
    if (row.fxText) marks << mark("fx", "currency_exchange", QStringLiteral("курс"), *row.fxText, mark_tone::amber);
    if (row.casePresence) marks << casePresenceMarks(*row.casePresence);
    static const QStringList order{"whale",      "sweepEcho",  "wall", "refill", "orderSupport", "cyclePhase",
                                   "saturating", "demand",     "fx",   "caseChange", "casePresence"};
    return orderMarks(marks, order);
}

namespace {
QString num(qint64 n) { return QString::number(n); }
QString signedWhole(double v) { return whole(v); }

// "раз" or "раза" after a count, as Russian has it.
QString timesWord(qint64 n) {
    const qint64 last = std::llabs(n) % 10, lastTwo = std::llabs(n) % 100;
    const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
    return few ? QStringLiteral("раза") : QStringLiteral("раз");
}
}  // namespace

QString venueDeliveryText(const VenueDelivery& d) {
    QString out = QStringLiteral("копии приходили через ") + deliveryText(d.medianMinutes) +
                  QStringLiteral(" после нажатия (90% — до ") + figureText(d.p90Hours.value_or(0)) + QStringLiteral(" ч");
    if (d.lateShare && *d.lateShare > 0) out += QStringLiteral(", позже 12 ч — ") + whole(*d.lateShare * 100) + QLatin1Char('%');
    return out + QStringLiteral("; по ") + num(d.pairs) + QStringLiteral(" покупкам). На дни лока не влияет");
}

QString venueRecordText(const VenueRecord& r, const QString& currency) {
    const QString sign = r.perThousand > 0 ? QStringLiteral("+") : r.perThousand < 0 ? QStringLiteral("−") : QString();
    QString out = sign + decimalText(std::fabs(r.perThousand)) + QLatin1Char(' ') +
                  (currency == QLatin1String("RUB") ? QStringLiteral("₽") : currency) + QStringLiteral(" на 1 000 вложенных");
    if (r.unsoldAfter14Share)
        out += QStringLiteral(", не продано ") + whole(*r.unsoldAfter14Share * 100) + QStringLiteral("% через 14 дн. после лока");
    if (r.costOverQuote)
        out += QStringLiteral(", закупка в среднем на ") + percentText((*r.costOverQuote - 1) * 100, 1) +
               QStringLiteral(" к цене списка");
    return out + QStringLiteral(" (") + countText(r.copies) + QStringLiteral(" копий бота за 7–60 дн.)");
}

QString promiseRangeShort(const PromiseRange& r) { return percentText(r.low, 0) + QStringLiteral("…") + percentText(r.high, 0); }

QString promiseRangeLine(const PromiseRange& r, double promise) {
    auto bare = [](double v) { return percentText(v, 0).remove(QLatin1Char('%')); };
    return percentText(promise, 0) + QStringLiteral(" (обычно от ") + bare(r.low) + QStringLiteral(" до ") + bare(r.high) +
           QLatin1Char(')');
}

QString promiseMoneyClause(const PromiseRange& r) {
    if (!r.per1000) return {};
    QString out = QStringLiteral("; по похожим строкам ") + (*r.per1000 >= 0 ? QStringLiteral("+") : QStringLiteral("−")) +
                  figureText(std::fabs(*r.per1000)) + QStringLiteral(" на 1 000");
    if (r.soldPercent) out += QStringLiteral(", продано ") + num(*r.soldPercent) + QLatin1Char('%');
    return out;
}

QString promiseMissesLine(const PromiseMisses& m) {
    return QStringLiteral("Список обещал по этому скину +10% и больше в ") + num(m.of) + QStringLiteral(" проверенных дн., и в ") +
           num(m.misses) +
           QStringLiteral(" из них копия ушла в минус. У таких скинов и следующие строки чаще теряли — место строки и "
                          "обещание не изменены, это отметка");
}

QString ownLossLine(const QString& amountText, qint64 copies) {
    const bool one = copies % 10 == 1 && copies % 100 != 11;
    return QStringLiteral("вы уже теряли на этом скине: −") + amountText + QStringLiteral(" на ") + num(copies) +
           QLatin1Char(' ') + (one ? QStringLiteral("копии") : QStringLiteral("копиях"));
}

const QStringList& buyMarkOrder() {
    static const QStringList order{
        "ownLoss",      "spike",        "pressedAgo",  "unlockBar",    "unlockWave", "sweepEcho",  "fleetCrowd",
        "venueLosing",  "promiseMisses", "gem",        "lisPick",      "demand",     "orderSupport", "fx",
        "skinport",     "priceWar",     "alfaWeek",    "promiseRange", "cyclePhase", "family",     "rateEdge",
        "level",        "statTrakPair", "supply",      "oddSales",     "listAge",    "caseChange", "gapSource",
        "storePaid",    "venueRecord",  "delivery",    "owned",        "levelUsual", "levelUnknown", "casePresence"};
    return order;
}

QList<RowMark> buyRowMarks(const BuyRecommendation& r) {
    using namespace mark_tone;
    QList<RowMark> m;
    auto add = [&m](RowMark mark, bool inBlock = true, bool onRow = true) {
        mark.inBlock = inBlock;
        mark.onRow = onRow;
        m << mark;
    };
    const std::optional<QString>& cur = r.currency;
    const QString recordCurrency = cur.value_or(QStringLiteral("RUB"));
    // The buy venue's offer: the last one of that venue.
    const VenueOffer* offer = nullptr;
    for (const auto& o : r.venues)
        if (o.venue == r.buyVenue) offer = &o;
    const QString venue = venueName(r.buyVenue);

    if (cur && r.ownNetMinor && *r.ownNetMinor < 0 && r.ownCopies > 0) {
        const QString amount = moneyText(std::llabs(*r.ownNetMinor), *cur);
        add(mark("ownLoss", "warning_amber", QStringLiteral("теряли ") + amount, ownLossLine(amount, r.ownCopies), red), false);
    }
    if (r.spike)
        add(mark("spike", "warning_amber", QStringLiteral("цена выше обычной"),
                 QStringLiteral("Цена продажи выше обычной — может откатиться, пока скин в трейд-локе"), amber),
            false);
    if (r.pressedAgo)
        add(mark("pressedAgo", "history_toggle_off", QStringLiteral("нажато ") + num(r.pressedAgo->hours) + QStringLiteral(" ч назад"),
                 sentenceCase(r.pressedAgo->text) + QStringLiteral(". Цена строки — её собственная, это отметка"), amber));
    if (r.clearsFloorAtUnlock && !*r.clearsFloorAtUnlock) {
        QString e = QStringLiteral("Ожидаемая цена к разблокировке не даёт +10% к безубытку");
        if (r.floorSaleMinor && cur) e += QStringLiteral(" (") + moneyText(*r.floorSaleMinor, *cur) + QStringLiteral(" за шт.)");
        e += QStringLiteral(": запаса почти нет, такие покупки в проверке списка зарабатывали около нуля");
        add(mark("unlockBar", "hourglass_bottom", QStringLiteral("мало запаса"), e, amber));
    }
    if (r.unlockWave)
        add(mark("unlockWave", "waves", QStringLiteral("волна разлоков"),
                 QStringLiteral("Волна разблокировок: ") + num(r.unlockWave->copies) +
                     QStringLiteral(" копий бота этого скина выйдут из лока в те же дни, что и новая, — ~") +
                     figureText(r.unlockWave->days) +
                     QStringLiteral(" дн. продаж рынка разом в одном стакане. В проверке такие покупки продавались реже "
                                    "(3–11% к 14-му дню после лока против 26–31%). Только отметка"),
                 amber));
    if (r.sweepEcho) add(sweepEchoMark(*r.sweepEcho));
    if (r.fleetCrowd)
        add(mark("fleetCrowd", "groups_2", QStringLiteral("очередь ~") + figureText(r.fleetCrowd->days) + QStringLiteral(" дн."),
                 QStringLiteral("У других пользователей бота уже ") + num(r.fleetCrowd->copies) +
                     QStringLiteral(" шт. этого скина — ~") + figureText(r.fleetCrowd->days) +
                     QStringLiteral(" дн. продаж рынка: новая копия встанет за ними. Партии в такой очереди продавались "
                                    "реже (21% против 49% к 14-му дню). Только отметка"),
                 amber));
    if (offer && offer->record && offer->record->perThousand < 0)
        add(mark("venueLosing", "trending_down", venue + QStringLiteral(" в минусе"),
                 QStringLiteral("Копии бота с ") + venue + QStringLiteral(": ") +
                     venueRecordText(*offer->record, recordCurrency) + QStringLiteral(". Только отметка"),
                 amber));
    if (r.promiseMisses)
        add(mark("promiseMisses", "history_toggle_off",
                 QStringLiteral("список ошибался ") + num(r.promiseMisses->misses) + QLatin1Char(' ') +
                     timesWord(r.promiseMisses->misses),
                 promiseMissesLine(*r.promiseMisses), amber));
    if (r.gem)
        add(mark("gem", "diamond", r.gem->phaseLabel + QStringLiteral(" на ") + venueName(r.gem->venue),
                 r.gem->text + QStringLiteral(". Оценка строки и её место не изменены"), green));
    if (r.lisPick)
        add(mark("lisPick", "filter_center_focus", r.lisPick->shortText,
                 sentenceCase(r.lisPick->text) +
                     QStringLiteral(". Копию лучше выбрать по той же цене — платить больше за флоат не окупается; это "
                                    "отметка: цена, место и количество не меняются"),
                 green));
    if (r.demand) {
        const bool burst = r.demand->burst();
        add(mark("demand", burst ? "local_fire_department" : "ac_unit",
                 burst ? QStringLiteral("всплеск выкупа") : QStringLiteral("затишье выкупа"),
                 QStringLiteral("Радар спроса: ") + r.demand->text +
                     QStringLiteral(". По замеру он предсказывает спрос ближайших дней, но не цену — только отметка"),
                 burst ? green : amber));
    }
    if (r.orderSupport)
        add(mark("orderSupport", "front_hand", r.orderSupport->shortText, r.orderSupport->text,
                 r.orderSupport->covers ? green : cyan));
    if (r.fxText) add(mark("fx", "currency_exchange", QStringLiteral("курс"), *r.fxText, amber));
    if (r.skinport && r.skinport->over && r.skinport->olderAvgMinor && cur) {
        const auto& s = *r.skinport;
        QString e = QStringLiteral("На Skinport этот скин 1–3 месяца назад продавали в среднем по ") +
                    moneyText(*s.olderAvgMinor, *cur) + QStringLiteral(" (") + num(s.olderSales) + QStringLiteral(" продаж)");
        if (s.median30dMinor)
            e += QStringLiteral(", за 30 дней медиана ") + moneyText(*s.median30dMinor, *cur) + QStringLiteral(" (") +
                 num(s.volume30d) + QStringLiteral(" продаж)");
        e += QStringLiteral(". Оценка строки в ") + decimalText(s.ratio) +
             QStringLiteral(" раза выше. В проверке на строках сентября и октября такие покупки реже приносили прибыль "
                            "(около 35% против 55%) — оценка и место в списке не изменены");
        add(mark("skinport", "compare_arrows", QStringLiteral("выше Skinport ×") + decimalText(s.ratio), e, amber));
    }
    if (r.priceWar)
        add(mark("priceWar", "bolt", QStringLiteral("ценовая война"),
                 QStringLiteral("По этому скину идёт копеечная война ботов на маркете (на одном из аккаунтов бота): бот "
                                "отвечает не чаще раза в 5 минут и ниже безубытка не идёт"),
                 amber));
    if (r.alfaWeek)
        add(mark("alfaWeek", "storefront",
                 QStringLiteral("Alfa ") + percentText(r.alfaWeek->share * 100, 0, false) + QStringLiteral(" продаж"),
                 QStringLiteral("За 7 дней ") + num(r.alfaWeek->alfaSales) + QStringLiteral(" из ") + num(r.alfaWeek->sales) +
                     QStringLiteral(" продаж скина прошли через Alfa Skins (магазин дешевле уровня маркета). В замере "
                                    "строки, где таких продаж 20% и больше, приносили больше и застревали реже — "
                                    "отметка, порядок и количество не меняет"),
                 green));
    if (r.promiseRange && r.lisSkinsNetProfitPercent) {
        const auto& pr = *r.promiseRange;
        add(mark("promiseRange", "straighten", QStringLiteral("обычно ") + promiseRangeShort(pr),
                 promiseRangeLine(pr, *r.lisSkinsNetProfitPercent) +
                     QStringLiteral(": столько вышло у 80% проверенных строк той же цены и того же обещания (") +
                     countText(pr.rows) + QStringLiteral(" строк, середина ") + percentText(pr.mid, 0) + QLatin1Char(')') +
                     promiseMoneyClause(pr) + QStringLiteral(". Обещание и место строки не изменены"),
                 pr.low >= 0 ? cyan : amber));
    }
    if (r.cyclePhase) add(cycleMark(*r.cyclePhase));
    if (r.family)
        add(mark("family", "north_east", QStringLiteral("рост ") + num(r.family->chancePercent) + QLatin1Char('%'),
                 QStringLiteral("Рост вероятен: ") + num(r.family->chancePercent) + QStringLiteral("% против ") +
                     num(r.family->baseChancePercent) + QStringLiteral("% обычно"),
                 green),
            false);
    if (r.rateEdgeText)
        add(mark("rateEdge", "currency_exchange", QStringLiteral("доллар дешевле"),
                 sentenceCase(*r.rateEdgeText) +
                     QStringLiteral(". BestChange — среднее пяти лучших обменников Т-Банк → USDT TRC20, независимый курс "
                                    "бота. План при равной цене берёт эту площадку первой"),
                 green));
    if (r.priceLevelKind == QStringLiteral("elevated") && r.priceLevelPercent)
        add(mark("level", "north_east", percentText(*r.priceLevelPercent, 0) + QStringLiteral(" к обычной"),
                 QStringLiteral("Цена на ") + signedWhole(*r.priceLevelPercent) + QStringLiteral("% выше своего обычного уровня"),
                 amber));
    if (r.priceLevelKind == QStringLiteral("dip") && r.priceLevelPercent)
        add(mark("level", "south_east", QStringLiteral("−") + whole(std::fabs(*r.priceLevelPercent)) + QStringLiteral("% к обычной"),
                 QStringLiteral("Цена на ") + whole(std::fabs(*r.priceLevelPercent)) +
                     QStringLiteral("% ниже своего обычного уровня"),
                 green));
    if (r.statTrakPair) {
        const auto& st = *r.statTrakPair;
        const bool dearer = st.devPercent >= 0;
        add(mark("statTrakPair", "compare", dearer ? QStringLiteral("дороже пары ST") : QStringLiteral("дешевле пары ST"),
                 QStringLiteral("К паре «") + st.pairName + QStringLiteral("»: сейчас ×") + decimalText(st.ratioNow, 2) +
                     QStringLiteral(", обычно ×") + decimalText(st.ratioUsual, 2) + QStringLiteral(" за 60 дн. — эта сторона на ") +
                     percentText(std::fabs(st.devPercent), 0, false) + QLatin1Char(' ') +
                     (dearer ? QStringLiteral("дороже") : QStringLiteral("дешевле")) +
                     QStringLiteral(" обычного. Правилом это в проверке не стало — только отметка"),
                 dearer ? amber : green));
    }
    if (r.supplyFlow && r.supplyFlow->draining())
        add(mark("supply", "trending_down", QStringLiteral("запас тает"),
                 QStringLiteral("Скупают быстрее, чем выставляют — запас тает"), green),
            false);
    if (r.supplyFlow && r.supplyFlow->filling())
        add(mark("supply", "trending_up", QStringLiteral("стакан растёт"),
                 QStringLiteral("Выставляют быстрее, чем скупают — стакан растёт"), amber),
            false);
    if (r.oddSales)
        add(mark("oddSales", "scatter_plot", QStringLiteral("разовые дорогие продажи"),
                 QStringLiteral("За 14 дней в ") + num(r.oddSales->days) +
                     QStringLiteral(" дн. были одна-две продажи намного дороже остальных (до ") +
                     percentText(r.oddSales->overPercent, 0) +
                     QStringLiteral(" к медиане других дней): по ним цена кажется выше, чем платят обычно"),
                 amber));
    if (r.listAgeDays && *r.listAgeDays > 0)
        add(mark("listAge", "event_repeat", QStringLiteral("в списке ") + num(*r.listAgeDays) + QStringLiteral(" дн."),
                 QStringLiteral("Скин стоит в списке у планки ") + num(*r.listAgeDays) +
                     QStringLiteral(" дн. подряд — разрыв держится, а не мелькнул"),
                 grey));
    QList<RowMark> cases;
    if (r.casePresence) cases = casePresenceMarks(*r.casePresence);
    for (const auto& c : cases)
        if (c.id == QLatin1String("caseChange")) m << c;
    if (r.gapSource && r.gapSource->source != QLatin1String("steady")) {
        const bool market = r.gapSource->source == QLatin1String("market");
        add(mark("gapSource", market ? "call_made" : "call_received",
                 market ? QStringLiteral("маркет подрос") : QStringLiteral("площадка подешевела"),
                 QStringLiteral("Откуда разрыв: за ") + num(r.gapSource->days) + QStringLiteral(" дн. оценка на маркете ") +
                     percentText(r.gapSource->valuationPercent) + QStringLiteral(", цена на площадке ") +
                     percentText(r.gapSource->costPercent) + QStringLiteral(" — ") +
                     (market ? QStringLiteral("его открыл рост маркета")
                             : QStringLiteral("его открыло падение цены на площадке")),
                 grey));
    }
    if (r.storePaid) {
        const auto& sp = *r.storePaid;
        const QString amount = moneyText(sp.medianMinor, QStringLiteral("RUB"));
        QString e = QStringLiteral("Медиана того, что платили на маркете за ") + num(sp.days) +
                    QStringLiteral(" дн., по полной записи бота: ") + amount + QStringLiteral(" (") + countText(sp.sales) +
                    QStringLiteral(" продаж");
        if (sp.alfaSales >= 1) e += QStringLiteral("; ещё ") + num(sp.alfaSales) + QStringLiteral(" продаж Alfa Skins в расчёт не входят");
        add(mark("storePaid", "receipt_long", QStringLiteral("платят ") + amount, e + QLatin1Char(')'), grey));
    }
    if (offer && offer->record && offer->record->perThousand >= 0)
        add(mark("venueRecord", "fact_check",
                 venue + QStringLiteral(" +") + decimalText(offer->record->perThousand) + QStringLiteral("/1000"),
                 QStringLiteral("Копии бота с ") + venue + QStringLiteral(": ") + venueRecordText(*offer->record, recordCurrency),
                 grey),
            false);
    if (offer && offer->delivery)
        add(mark("delivery", "local_shipping", QStringLiteral("доставка ") + deliveryText(offer->delivery->medianMinutes),
                 QStringLiteral("С ") + venue + QLatin1Char(' ') + venueDeliveryText(*offer->delivery), grey),
            false);
    if (r.ownedCopies > 0)
        add(mark("owned", "account_balance_wallet", QStringLiteral("у нас ") + num(r.ownedCopies),
                 QStringLiteral("У нас ") + num(r.ownedCopies) + QStringLiteral(" шт. этого скина"), cyan),
            false);
    if (r.priceLevelKind == QStringLiteral("usual"))
        add(mark("levelUsual", "horizontal_rule", QStringLiteral("цена обычная"), QStringLiteral("Цена на своём обычном уровне"),
                 green),
            true, false);
    if (!r.priceLevelKind)
        add(mark("levelUnknown", "help_outline", QStringLiteral("истории цены мало"),
                 QStringLiteral("Истории цены мало, чтобы сказать, обычная ли она"), grey),
            true, false);
    for (const auto& c : cases)
        if (c.id == QLatin1String("casePresence")) m << c;
    return orderMarks(m, buyMarkOrder());
}

}  // namespace quandrel
