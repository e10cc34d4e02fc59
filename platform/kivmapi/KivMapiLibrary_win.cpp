// The exported functions of the API library stand-in. One process-wide client: its answers come
// from KivClientCore under one lock; authorization requests go to the chat-service simulator
// through a KivAuthLink, whose thread also delivers the notifications.
#include "KivMapi.h"
#include "KivMapiStandin.h"

#include "KivAuthLink.h"
#include "KivClientCore.h"

#include "StandinLog.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::string ModuleFolder() {
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&ModuleFolder), &module))
        GetModuleFileNameA(module, path, sizeof path);
    std::string folder = path;
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The configuration file: KIVMAPI_INI, or kivclient.ini beside the library. Always a full path,
// since the profile functions look for a bare name in the Windows folder.
std::string ConfigPath() {
    char named[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("KIVMAPI_INI", named, sizeof named);
    std::string path =
        length > 0 && length < sizeof named ? std::string(named) : ModuleFolder() + "kivclient.ini";
    char full[MAX_PATH];
    DWORD fullLength = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return fullLength > 0 && fullLength < sizeof full ? std::string(full) : path;
}

class KivMapiLibrary {
public:
    static KivMapiLibrary& Instance() {
        static KivMapiLibrary library;
        return library;
    }

    // Runs call on the client under the lock and logs its line.
    template <class Call> KivCallResult Run(Call call) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_core)
            Load();
        KivCallResult result = call(*m_core);
        WriteLog(result.log);
        return result;
    }

    // True when the program has taken back both callbacks while its link ran: it has let go
    // of the client.
    bool SetCallback(DWORD id, void* callback) {
        std::lock_guard<std::mutex> hold(m_lock);
        if (id == ZAPI_NOTIFY_SERVICE_REPLY)
            m_onReply = reinterpret_cast<ZAPIServiceReplyFunc>(callback);
        else if (id == ZAPI_NOTIFY_CLIENT_STATE)
            m_onState = reinterpret_cast<ZAPIClientStateFunc>(callback);
        return m_link && !m_onReply && !m_onState;
    }

    // Called with the lock held, after a RegisterNotify: from then on the client may notify.
    void StartLink() {
        if (m_link)
            return;
        const KivClientConfig& config = m_core->Config();
        m_link = std::make_unique<KivAuthLink>(
            config.serviceHost, config.servicePort, config.number,
            [this](const uint8_t* data, size_t length) { DeliverReply(data, length); },
            [this](uint32_t code) { DeliverState(code); },
            [this](const std::string& line) { Log(line); });
    }

    void Forward(std::vector<uint8_t> packet) {
        StartLink();
        m_link->Send(std::move(packet));
    }

    void Reset() {
        std::unique_ptr<KivAuthLink> link;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            link = std::move(m_link);
        }
        link.reset(); // joins its thread, which may be waiting for the lock
        std::lock_guard<std::mutex> hold(m_lock);
        m_core.reset();
        m_onReply = nullptr;
        m_onState = nullptr;
    }

    void Log(const std::string& line) {
        std::lock_guard<std::mutex> hold(m_lock);
        WriteLog(line);
    }

private:
    void Load() {
        std::string path = ConfigPath();
        KivClientConfig config = LoadKivClientConfig(path.c_str());
        // "off": no log, as the benchmarks run it.
        m_logPath = config.logPath.empty()                      ? FolderOf(path) + "KIVMAPI.log"
                    : standin::IsLogOff(config.logPath.c_str()) ? std::string()
                                                                : config.logPath;
        m_core = std::make_unique<KivClientCore>(std::move(config));
    }

    void WriteLog(const std::string& line) { standin::AppendLogLine(m_logPath, line); }

    // On the link's thread. The callback runs without the lock, so that it may call the API.
    void DeliverReply(const uint8_t* data, size_t length) {
        ZAPIServiceReplyFunc callback = nullptr;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            bool registered = m_core && m_core->IsRegistered(ZAPI_NOTIFY_SERVICE_REPLY);
            callback = registered ? m_onReply : nullptr;
            WriteLog(KivAuthLink::DescribeReply(data, length) +
                     (callback ? " -> delivered" : " -> not registered"));
        }
        if (callback)
            callback(data, static_cast<DWORD>(length));
    }

    void DeliverState(uint32_t code) {
        ZAPIClientStateFunc callback = nullptr;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            bool registered = m_core && m_core->IsRegistered(ZAPI_NOTIFY_CLIENT_STATE);
            callback = registered ? m_onState : nullptr;
            WriteLog("Notify 9 code=" + std::to_string(code) +
                     (callback ? " -> delivered" : " -> not registered"));
        }
        if (callback)
            callback(code);
    }

    std::mutex m_lock;
    std::unique_ptr<KivClientCore> m_core;
    std::string m_logPath;
    ZAPIServiceReplyFunc m_onReply = nullptr;
    ZAPIClientStateFunc m_onState = nullptr;
    std::unique_ptr<KivAuthLink> m_link;
};

} // namespace

extern "C" {

BOOL WINAPI KIVAPICall_GetVersion(DWORD* version) {
    try {
        uint32_t value = 0;
        KivCallResult result = KivMapiLibrary::Instance().Run(
            [&](KivClientCore& core) { return core.GetVersion(version ? &value : nullptr); });
        if (result.ok)
            *version = value;
        return result.ok;
    } catch (...) {
        return FALSE;
    }
}

BOOL WINAPI KIVAPICall_RegisterNotify(DWORD what, DWORD count, const BYTE* ids) {
    try {
        KivMapiLibrary& library = KivMapiLibrary::Instance();
        return library
            .Run([&](KivClientCore& core) {
                KivCallResult result = core.RegisterNotify(what, count, ids);
                if (result.ok)
                    library.StartLink();
                return result;
            })
            .ok;
    } catch (...) {
        return FALSE;
    }
}

BOOL WINAPI KIVAPIUtil_SetUserNotificationFunc(DWORD id, void* callback) {
    try {
        KivMapiLibrary& library = KivMapiLibrary::Instance();
        KivCallResult result = library.Run(
            [&](KivClientCore& core) { return core.SetNotification(id, callback != nullptr); });
        // A program that lets go ends its session: the link stops (its thread no longer keeps
        // the library loaded) and the next call reads the configuration again.
        if (result.ok && library.SetCallback(id, callback))
            library.Reset();
        return result.ok;
    } catch (...) {
        return FALSE;
    }
}

BOOL WINAPI KIVAPICall_SendMessage(DWORD number, const char* text) {
    try {
        return KivMapiLibrary::Instance()
            .Run([&](KivClientCore& core) { return core.SendMessage(number, text); })
            .ok;
    } catch (...) {
        return FALSE;
    }
}

BOOL WINAPI KIVAPICall_Generic(DWORD code, const BYTE* input, DWORD inputLength,
                               const BYTE** output, DWORD* outputLength) {
    if (output)
        *output = nullptr;
    if (outputLength)
        *outputLength = 0;
    try {
        KivMapiLibrary& library = KivMapiLibrary::Instance();
        const std::vector<uint8_t>* bytes = nullptr;
        KivCallResult result = library.Run([&](KivClientCore& core) {
            KivCallResult r = core.Generic(code, input, inputLength);
            if (r.ok && !r.authorizeRequest.empty())
                library.Forward(std::move(r.authorizeRequest));
            bytes = &core.Output();
            return r;
        });
        if (!result.ok)
            return FALSE;
        if (output)
            *output = bytes->empty() ? nullptr : bytes->data();
        if (outputLength)
            *outputLength = static_cast<DWORD>(bytes->size());
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

void WINAPI KIVAPIStandin_Reset(void) {
    try {
        KivMapiLibrary::Instance().Reset();
    } catch (...) {
    }
}

} // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
