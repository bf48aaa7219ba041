#pragma once
// The settings' "Данные" block in its least form: the way to the results page and, for an
// operator, the investor summary tile.
#include <QWidget>

#include "platform/app_context.h"

namespace quandrel {

class InvestorShowcaseTile;

class SettingsDataBlock final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsDataBlock(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] InvestorShowcaseTile* showcase() const { return _showcase; }
    void openMyResults();

private:
    void follow();
    AppContext _ctx;
    InvestorShowcaseTile* _showcase;
};

}  // namespace quandrel
