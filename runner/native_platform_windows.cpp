// Windows: the parent's console or a debug console, the COM apartment, the wide command line,
// the title bar that follows the system's app mode, and the window messages Qt keeps to itself.
#include "native_platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QByteArray>

#ifdef Q_OS_WIN

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <memory>

namespace quandrel {
namespace {

// Not in every SDK's headers; the value the window manager reads for a dark title bar.
constexpr DWORD kUseImmersiveDarkModeAttribute = 20;
constexpr UINT kDwmColorizationColorChanged = 0x0320;
constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// The icon group in quandrel_app.rc.
constexpr WORD kIconGroup = 101;

// A fresh console for a process started under a debugger, with stdout and stderr bound to it.
void openDebugConsole() {
    if (!::AllocConsole()) return;
    FILE* stream = nullptr;
    if (::freopen_s(&stream, "CONOUT$", "w", stdout) != 0) ::_dup2(::_fileno(stdout), 1);
    if (::freopen_s(&stream, "CONOUT$", "w", stderr) != 0) ::_dup2(::_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

class WindowMessageFilter final : public QAbstractNativeEventFilter {
public:
    WindowMessageFilter(HWND window, WindowMessageHandlers handlers)
        : _window(window), _handlers(std::move(handlers)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->hwnd != _window) return false;
        if (msg->message == WM_FONTCHANGE && _handlers.fontsChanged) _handlers.fontsChanged();
        if (msg->message == kDwmColorizationColorChanged && _handlers.colourisationChanged)
            _handlers.colourisationChanged();
        return false;  // Qt still sees every message
    }

private:
    HWND _window;
    WindowMessageHandlers _handlers;
};

class WindowsPlatform final : public NativePlatform {
public:
    void attachConsole() override {
        if (::AttachConsole(ATTACH_PARENT_PROCESS)) return;
        if (::IsDebuggerPresent()) openDebugConsole();
    }

    void initialiseCom() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void uninitialiseCom() override { ::CoUninitialize(); }

    [[nodiscard]] std::optional<std::vector<std::u16string>> processCommandLine() const override {
        int count = 0;
        LPWSTR* split = ::CommandLineToArgvW(::GetCommandLineW(), &count);
        if (split == nullptr) return std::nullopt;
        std::vector<std::u16string> arguments;
        arguments.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            arguments.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
        ::LocalFree(split);
        return arguments;
    }

    void applyTitleBarTheme(WId window) override {
        DWORD light = 0;
        DWORD size = sizeof(light);
        if (::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                           nullptr, &light, &size) != ERROR_SUCCESS)
            return;
        const BOOL dark = light == 0 ? TRUE : FALSE;
        ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window), kUseImmersiveDarkModeAttribute, &dark,
                                sizeof(dark));
    }

    bool applyExecutableIcon(WId window) override {
        const HINSTANCE module = ::GetModuleHandleW(nullptr);
        // Shared icons belong to the module; the system picks the image nearest each size.
        const auto load = [module](int metricX, int metricY) {
            return static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON,
                                                   ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY),
                                                   LR_DEFAULTCOLOR | LR_SHARED));
        };
        const HICON big = load(SM_CXICON, SM_CYICON);
        const HICON small = load(SM_CXSMICON, SM_CYSMICON);
        if (big == nullptr && small == nullptr) return false;
        const HWND hwnd = reinterpret_cast<HWND>(window);
        if (big != nullptr) ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        if (small != nullptr) ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        return true;
    }

    void watchWindowMessages(WId window, WindowMessageHandlers handlers) override {
        if (_filter) QCoreApplication::instance()->removeNativeEventFilter(_filter.get());
        _filter = std::make_unique<WindowMessageFilter>(reinterpret_cast<HWND>(window), std::move(handlers));
        QCoreApplication::instance()->installNativeEventFilter(_filter.get());
    }

    // The system's font list cannot be narrowed here; the app registers its fonts.
    bool useOnlyFontsIn(const QString&, const QString&) override { return false; }

private:
    std::unique_ptr<WindowMessageFilter> _filter;
};

}  // namespace

NativePlatform& nativePlatform() {
    static WindowsPlatform platform;
    return platform;
}

}  // namespace quandrel

#endif
