#pragma once
// The pieces the sales statistics screen is made of: the period control, a figure tile, a report
// pill, one currency's totals card and the explainer that folds them, the table head and the
// buyer risk chip (which asks for the buyer's record itself when the sale brought none).
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "l10n/app_localizations.h"
#include "models/sales_records.h"
#include "platform/app_context.h"
#include "screens/analytics/sale_order.h"
#include "widgets/kit/hovered.h"

class QMenu;
class QVariantAnimation;

namespace quandrel {

class PacedAnimation;
class Spinner;

// A tappable piece that paints itself; its text is what tests and screen readers read.
class ReportTap : public Hovered<QAbstractButton> {
    Q_OBJECT
public:
    explicit ReportTap(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
};

// "Сутки", "7 дней", "30 дней", "Всё" and a menu of "90 дней" and "Год"; a thin progress line
// under them while busy.
class PeriodControl final : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        int days;
        const char* ru;
    };
    PeriodControl(int days, std::function<void(int)> onChanged, bool busy, QWidget* parent = nullptr);
    [[nodiscard]] int days() const { return _days; }
    [[nodiscard]] bool busy() const { return _busy; }
    // The days of the segment shown selected; none while a further period is chosen.
    [[nodiscard]] std::optional<int> selectedSegment() const;
    // The menu of the further choices, made when the more button is pressed (null before).
    [[nodiscard]] QMenu* moreMenu() const { return _menu; }
    // Runs the choice as a tap on its segment or menu item would.
    void choose(int days);
    void openMore();
    // The selection moves from the segment of the period shown before over a short fade.
    void animateFrom(int previousDays);
    // How selected a segment is drawn, 0 to 1 (between the two while the selection moves).
    [[nodiscard]] qreal segmentLevel(int days) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int _days;
    std::function<void(int)> _onChanged;
    bool _busy;
    QPointer<QMenu> _menu;
    QWidget* _line = nullptr;
    QPointer<PacedAnimation> _move;
};

// A value over a label taking an equal share of its row.
[[nodiscard]] QWidget* statTile(const QString& value, const QString& label, QColor colour,
                                const std::optional<QString>& hint = std::nullopt);

class ReportPill final : public ReportTap {
    Q_OBJECT
public:
    ReportPill(const QString& label, const QString& icon, std::optional<QColor> accent, std::function<void()> onTap,
               bool busy = false, const std::optional<QString>& tooltip = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
    std::optional<QColor> _accent;
    bool _busy;
    Spinner* _spinner = nullptr;
};

// "Как посчитано": shows or hides its content with a short size animation.
class HowCounted final : public QWidget {
    Q_OBJECT
public:
    HowCounted(bool initiallyOpen, QWidget* content, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open; }
    [[nodiscard]] QAbstractButton* toggle() const { return _toggle; }
    [[nodiscard]] QWidget* content() const { return _content; }
    void flip();

Q_SIGNALS:
    void toggled(bool open);

private:
    bool _open;
    QAbstractButton* _toggle;
    QWidget* _content;
    QWidget* _clip;
    QVariantAnimation* _anim = nullptr;
};

// One currency's totals in a panel at most 620 px wide.
[[nodiscard]] QWidget* totalCard(const CurrencyTotal& total);

// "Скин", "Продано за", "Закупка", (a gap), "Прибыль", "Когда", (a gap).
class SaleTableHead final : public QWidget {
    Q_OBJECT
public:
    SaleTableHead(SalesSort sort, bool descending, std::function<void(SalesSort)> onSort, bool showMargin,
                  QWidget* parent = nullptr);
};

// The buyers' records one screen has asked for: each id is asked once while the book lives,
// whatever number of chips show it and however often they are made anew. A failed ask is not
// repeated and says nothing.
class BuyerHistoryBook final : public QObject {
    Q_OBJECT
public:
    explicit BuyerHistoryBook(AppContext context, QObject* parent = nullptr);
    // The record when it has arrived.
    [[nodiscard]] std::optional<BuyerHistory> record(const QString& steamId64) const;
    // Asks for the record unless it was asked for already.
    void want(const QString& steamId64);
    [[nodiscard]] int asked() const { return int(_asked.size()); }

Q_SIGNALS:
    void arrived(const QString& steamId64);

private:
    QCoro::Task<> ask(QString steamId64);
    AppContext _ctx;
    QSet<QString> _asked;
    QHash<QString, BuyerHistory> _known;
};

// A repeat or blacklisted buyer; nothing for anyone else or while the record is not known.
class BuyerRiskChip final : public QWidget {
    Q_OBJECT
public:
    // Without the sale's own record the chip takes the buyer's from the book.
    BuyerRiskChip(BuyerHistoryBook* book, QString steamId64, std::optional<BuyerHistory> history,
                  QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<BuyerHistory>& history() const { return _history; }
    // "blacklisted", "repeat" or "" (nothing shown).
    [[nodiscard]] QString shownMark() const;
    // Shows another buyer (a row shown again for another sale).
    void setBuyer(QString steamId64, std::optional<BuyerHistory> history);

Q_SIGNALS:
    void changed();

private:
    void draw();
    QPointer<BuyerHistoryBook> _book;
    QString _steamId;
    std::optional<BuyerHistory> _history;
    // The mark draw() last showed: a buyer of the same mark keeps its pieces.
    QString _drawn = QStringLiteral("?");
    QPointer<QLabel> _count;
};

// The period as a Russian phrase: "за сутки", "за всё время", "за год", "за 21 день".
[[nodiscard]] QString periodPhrase(int days);
// The one/few/many form of a Russian noun for a count.
[[nodiscard]] QString countNoun(qint64 n, Text one, Text few, Text many);
// "Продажи за сутки · 12" for one day, else "Все продажи · 12".
[[nodiscard]] QString historyHeading(int days, qint64 total);
// Green at zero and above, else red.
[[nodiscard]] QColor signTone(double value, bool moneyLine = false);

}  // namespace quandrel
