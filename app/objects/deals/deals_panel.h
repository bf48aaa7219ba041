#pragma once
// The deals object as one panel: figures, the head with its status line and functions, the
// chips that set the filters, the request's own words, the departed deals and the notes of the
// single-kind views, then the rows with their paging and the purchase run's bar.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "objects/deals/deals_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"


namespace quandrel {

class ObjKeep;

// The head's caption: none until an answer is taken.
[[nodiscard]] std::optional<QString> dealsStatus(const DealsObjectState& state, const QDateTime& now);
[[nodiscard]] QList<ObjFigure> dealsFigures(const DealsObjectState& state);
// The words of the request chip; empty when there are none.
[[nodiscard]] QString dealsAskWords(const DealQuery& query);
[[nodiscard]] QString dealsOrderLabel(const DealsObjectState& state);
[[nodiscard]] QString dealsVenueLabel(const DealsObjectState& state);
[[nodiscard]] QString dealsPriceLabel(const DealsObjectState& state);
// The empty body's text, when rows are set but empty.
[[nodiscard]] QString dealsEmptyText(const DealsObjectState& state);
// The kinds whose chips show: "pump" only when the forecast shows it or it is chosen.
[[nodiscard]] QStringList dealsChipKinds(const DealsObjectState& state);

class DealsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit DealsPanel(DealsObject descriptor, QWidget* parent = nullptr);

    [[nodiscard]] DealsObjectState& state() const { return *_state; }
    [[nodiscard]] bool tableMode() const { return _table; }
    // The function menu as it stands.
    [[nodiscard]] QList<ObjectFn> functions();
    // Draws at once what a queued redraw would.
    void renderNow();
    // Twenty rows more, added under the drawn ones rather than the whole panel drawn again.
    void showMore();

Q_SIGNALS:
    void drawn();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void schedule();
    [[nodiscard]] QWidget* chips();
    [[nodiscard]] QWidget* askChip(const QString& words);
    [[nodiscard]] QWidget* departed(const DepartedDeal& deal);
    // The body's parts: for a list, its column and its more line.
    [[nodiscard]] QList<KeptPart> body(int kind);
    void openFull();

    DealsObjectState* _state;
    ObjKeep* _keep = nullptr;
    QWidget* _body = nullptr;
    int _kind = 0;
    // «More» redraws at once: the change it makes queues no redraw of its own.
    bool _appending = false;
    bool _table = false;
    bool _queued = false;
    bool _drawnOnce = false;
};

}  // namespace quandrel
