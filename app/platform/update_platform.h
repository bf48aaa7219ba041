#pragma once
// The self-update's steps that only Windows can take: starting the update script with no
// window, and ending the app so the script can replace the program. Elsewhere the program
// cannot replace itself, and the update is offered as a download in the browser instead.
#include <QString>
#include <QStringList>
#include <memory>

namespace quandrel {

class UpdatePlatform {
public:
    virtual ~UpdatePlatform() = default;
    // True where the program can be replaced by the update script.
    [[nodiscard]] virtual bool canReplaceItself() const = 0;
    // The script host to start: the system's own copy, not one found on the search path.
    [[nodiscard]] virtual QString powerShell() const { return QStringLiteral("powershell.exe"); }
    // Starts the program without a window and without waiting for it; false when it did not start.
    virtual bool startHidden(const QString& program, const QStringList& arguments) = 0;
    // Ends the app's process with the code, through the event loop (the runner returns it).
    virtual void endApp(int exitCode) = 0;
    // The app's own process id.
    [[nodiscard]] virtual qint64 processId() const;

    // The one of this system: Windows' where it runs, one that cannot replace itself elsewhere.
    [[nodiscard]] static std::shared_ptr<UpdatePlatform> system();
};

}  // namespace quandrel
