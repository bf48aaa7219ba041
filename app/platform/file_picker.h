#pragma once
// The system's open-file dialog as an awaitable: no nested event loop, the caller resumes
// when the user picks a file or cancels. Tests install their own picker.
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace quandrel {

class FilePicker final {
public:
    using Picker = std::function<QCoro::Task<std::optional<QString>>()>;
    struct Options {
        // Qt name filters ("Steam Guard (*.maFile)"), the first one chosen; empty: any file.
        QStringList nameFilters;
    };
    // The path of one chosen file; none when cancelled. The platform's own dialog where it has
    // one, in the interface language, opening in the folder of the last pick of this run or
    // else in the user's documents.
    static QCoro::Task<std::optional<QString>> openOne(QWidget* over = nullptr, Options options = {});
    static void setPickerForTests(Picker picker);
};

}  // namespace quandrel
