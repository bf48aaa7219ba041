#pragma once
// The processes descended from this one (the embedded browser's helpers), read from /proc.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace quandrel::test {

inline int descendantProcesses() {
    QList<QByteArray> family{QByteArray::number(::getpid())};
    int count = 0;
    // A helper's own helpers may be listed before it: a few passes find them all.
    for (int pass = 0; pass < 3; ++pass) {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
            if (family.contains(entry.toLatin1()) || !stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = stat.readAll();
            // "pid (name) state ppid …": the name may hold blanks.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && family.contains(fields[1])) {
                family << entry.toLatin1();
                ++count;
            }
        }
    }
    return count;
}

}  // namespace quandrel::test
