#pragma once
#include <QWidget>

namespace quandrel {

// The strip above every screen that shows the update state; empty until an update is known.
class UpdateBanner final : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBanner(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("UpdateBanner"));
        hide();
    }
};

// The bar that brings a minimised venue page back; hidden while none is kept.
class VenueResumeBar final : public QWidget {
    Q_OBJECT
public:
    explicit VenueResumeBar(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("VenueResumeBar"));
        hide();
    }
};

}  // namespace quandrel
