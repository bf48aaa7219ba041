#pragma once
// The small dialogs of the report screens: a title, a body and a row of buttons, opened as a
// modal sheet and awaited. Each button finishes with the value its maker gives; a dismissed
// dialog (Escape, a tap beside it) gives an invalid value.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;

namespace quandrel {

struct ReportDialogButton {
    QString text;
    QString name;  // the button's object name
    bool filled = false;
    std::function<QVariant()> result;  // none or an invalid value: the dialog gives no result
};

QCoro::Task<QVariant> reportDialog(QString name, QString title, QWidget* body, std::vector<ReportDialogButton> buttons,
                                   QWidget* over);
// A title, a plain text and one closing button.
QCoro::Task<> reportMessage(QString name, QString title, QString text, QString close, QWidget* over);
// A report's file from the server offered for saving as `name`: a saved file says `saved`, a
// refusal or a failed save is a notice. Ends quietly when `owner` goes.
QCoro::Task<> saveReportFile(QWidget* owner, QCoro::Task<QByteArray> asking, QString title, QString name, QString saved);

}  // namespace quandrel
