#pragma once
// The system's open-file dialog as an awaitable: no nested event loop, the caller resumes
// when the user picks a file or cancels. Tests install their own picker.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace quandrel {

class FilePicker final {
public:
    using Picker = std::function<QCoro::Task<std::optional<QString>>()>;
    // The path of one chosen file, any type; none when cancelled.
    static QCoro::Task<std::optional<QString>> openOne(QWidget* over = nullptr);
    static void setPickerForTests(Picker picker);
};

}  // namespace quandrel
