#pragma once
#include <QObject>
#include <functional>
#include <memory>

namespace quandrel::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Registers a test class under the stem of its source file; the shared main runs
// the one named on the command line, or every one when none is named.
bool registerTest(const char* sourceFile, TestFactory factory);

}  // namespace quandrel::test

#define QUANDREL_TEST(Class)                                                    \
    static const bool quandrel_registered_##Class = ::quandrel::test::registerTest( \
        __FILE__, [] { return std::unique_ptr<QObject>(new Class); })
