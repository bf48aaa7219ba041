#pragma once
// The kept figures' own file. They are a cache the next answers rebuild, so the file is written
// whole without waiting for the disk (the preferences file's atomic write waits, and would stall
// the UI thread under disk load); in exchange it is read defensively: a cut, altered or foreign
// file reads as empty, never as other figures.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>

#include "utils/json.h"

namespace quandrel {

class FiguresFile final {
public:
    explicit FiguresFile(QString path) : _path(std::move(path)) {}

    struct Contents {
        QString owner;
        std::map<QString, Json> entries;  // by part
    };
    // None when the file is missing, cut, altered or unreadable.
    [[nodiscard]] std::optional<Contents> read() const;
    // Writes the owner and the entries' JSON texts in one go; false when the file cannot be written.
    bool write(const QString& owner, const std::map<QString, QByteArray>& entryTexts) const;
    void remove() const;

    [[nodiscard]] const QString& path() const { return _path; }
    // Beside the preferences, in the per-user app-data folder.
    [[nodiscard]] static QString defaultPath();

    // Larger files are not figures this client wrote (8 parts of 64 K UTF-16 units each, with room).
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

private:
    QString _path;
};

}  // namespace quandrel
