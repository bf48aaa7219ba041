#pragma once
// A skin's picture, the free room in each account's Steam inventory, and the skin's
// reference price on Lis-skins.
#include <QImage>
#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include "platform/app_context.h"
#include "widgets/skin_services.h"

namespace quandrel {

// The picture from the icon address the server gave; asks for a missing address after each
// build, shows a box glyph while none is known or when loading fails.
class ItemIcon final : public QWidget {
    Q_OBJECT
public:
    enum class State { placeholder, loading, image, failed };
    ItemIcon(const AppContext& context, const QString& marketName, int size, QWidget* parent = nullptr);
    // Shows another skin's picture (a list row shown again for another record).
    void setMarketName(const QString& marketName);
    [[nodiscard]] const QString& marketName() const { return _name; }
    [[nodiscard]] State state() const { return _state; }
    [[nodiscard]] QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    void askLater();
    void load(const QString& address);
    QCoro::Task<> loadPicture(QString address, int width, int generation);
    AppContext _ctx;
    QString _name;
    int _size;
    State _state = State::placeholder;
    QString _address;
    QImage _image;
    int _generation = 0;
    bool _askQueued = false;
};

// "Аккаунт «…» заполнен…" or "Почти заполнен: …", or nothing when no room is nearly full.
[[nodiscard]] std::optional<QString> roomWarning(const QList<InventoryRoom>& rooms, bool* isFull = nullptr);
[[nodiscard]] QString roomTooltip(const InventoryRoom& room);

class InventoryRoomLine final : public QWidget {
    Q_OBJECT
public:
    explicit InventoryRoomLine(const QList<InventoryRoom>& rooms, QWidget* parent = nullptr);
};

// "lis-skins: $3.50" while the outside prices hold one for the name; nothing otherwise.
[[nodiscard]] QString externalPriceText(qint64 priceUsdMinor);

class ExternalPriceHint final : public QWidget {
    Q_OBJECT
public:
    ExternalPriceHint(const AppContext& context, const QString& marketName, QWidget* parent = nullptr);
    void setMarketName(const QString& marketName);
    [[nodiscard]] QString text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();
    AppContext _ctx;
    QString _name, _text;
};

}  // namespace quandrel
