#pragma once
// The per-user app-data folder and the files in it that hold a person's figures and settings:
// the folder is the owner's alone, and so is each such file, whoever else uses the computer.
#include <QString>

namespace quandrel {

class UserFiles final {
public:
    // The folder, made when missing and owner-only (read, write, enter); the path also when
    // the mode could not be set.
    [[nodiscard]] static QString folder();
    // Makes the folder at the path owner-only, making it when missing; false when that fails.
    static bool ownerOnlyFolder(const QString& path);
    // Makes the file owner-only (read, write), made empty when missing; false when that fails.
    static bool ownerOnlyFile(const QString& path);
};

}  // namespace quandrel
