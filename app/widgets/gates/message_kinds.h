#pragma once
// The settings block of the message kinds: per kind one of the options the server offers, and
// the quiet hours on or off. Each change is sent at once (no save button) and the block draws
// the server's answer, so a control shows a new value only once the server confirmed it.
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "models/settings_blocks.h"
#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class HoverGlow;
class SwitchRow;

// A drop-down whose shown choice is cut with an ellipsis when it does not fit.
class ElidingComboBox final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent*) override;
};

// One kind: its name and example beside the drop-down from kWideFrom on, above it below that.
class MessageKindRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 460;
    static constexpr int kGap = 12;

    MessageKindRow(QWidget* texts, QComboBox* choice, QWidget* parent = nullptr);
    [[nodiscard]] bool isWide() const { return width() >= kWideFrom; }
    [[nodiscard]] QComboBox* choice() const { return _choice; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] int choiceWidth(int w) const;
    QWidget* _texts;
    QComboBox* _choice;
};

class MessageKindsSection final : public QWidget {
    Q_OBJECT
public:
    explicit MessageKindsSection(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<MessageKindsForm>& form() const { return _form; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return _error; }
    [[nodiscard]] bool saving() const { return _saving; }

private:
    QCoro::Task<> load();
    QCoro::Task<> save(Json change);
    void pick(const QString& kind, const QString& current, const QString& picked);
    void redraw();
    void applySaving();

    AppContext _ctx;
    std::optional<MessageKindsForm> _form;
    std::optional<QString> _error;
    bool _saving = false;
    QVBoxLayout* _layout;
    QPointer<QWidget> _body;
    QPointer<SwitchRow> _quiet;
    QPointer<HoverGlow> _quietGlow;
};

}  // namespace quandrel
