#pragma once
// The three step pills of the Steam first steps: done, current or still ahead. From 480 px they
// share one row in equal thirds; narrower, each is as wide as its label and they wrap.
#include <QWidget>
#include <array>

#include "l10n/app_localizations.h"

namespace quandrel {

class SteamStepPill final : public QWidget {
    Q_OBJECT
public:
    SteamStepPill(int index, Text label, QWidget* parent = nullptr);
    void setState(bool done, bool current);
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    // "1. Вход в Steam": the number, a full stop, a space and the label.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    int _index;
    Text _label;
    bool _done = false;
    bool _current = false;
};

class SteamStepPills final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowWidth = 480;
    static constexpr int kGap = 8;

    explicit SteamStepPills(QWidget* parent = nullptr);
    // Pills before the index are done, the one at it is current.
    void setStep(int index);
    [[nodiscard]] int step() const { return _step; }
    [[nodiscard]] SteamStepPill* pill(int i) const { return _pills.at(std::size_t(i)); }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    // Places the pills in that width (when apply) and answers the height they take.
    int arrange(int width, bool apply) const;
    std::array<SteamStepPill*, 3> _pills{};
    int _step = 0;
};

}  // namespace quandrel
