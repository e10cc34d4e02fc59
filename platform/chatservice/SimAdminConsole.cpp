#include "SimAdminConsole.h"

#include "SimCore.h"

#include <cstdio>

namespace kivsim {

namespace {

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// A decimal number without sign or other characters.
bool Number(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 10)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value <= 0xFFFFFFFFu;
}

// The text after the first count tokens of the line, as typed.
std::string RestAfter(const std::vector<std::string>& args, size_t count) {
    std::string text;
    for (size_t i = count; i < args.size(); ++i)
        text += (i > count ? " " : "") + args[i];
    return text;
}

std::vector<std::string> Error(const std::string& why) {
    return {"error " + why};
}

} // namespace

bool SimAdminConsole::OnText(ConnId conn, const uint8_t* bytes, size_t length) {
    Session& session = m_sessions[conn];
    for (size_t i = 0; i < length; ++i) {
        char c = static_cast<char>(bytes[i]);
        if (c == '\n') {
            if (!session.partial.empty() && session.partial.back() == '\r')
                session.partial.pop_back();
            if (session.lines.size() >= kMaxQueuedLines)
                return false;
            session.lines.push_back(session.partial);
            session.partial.clear();
        } else if (session.partial.size() >= kMaxLine) {
            return false;
        } else {
            session.partial += c;
        }
    }
    RunLines(conn, session);
    return true;
}

void SimAdminConsole::Answer(ConnId conn, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    text += ".\n";
    m_host.Send(conn, std::vector<uint8_t>(text.begin(), text.end()));
}

void SimAdminConsole::RunLines(ConnId conn, Session& session) {
    static const struct {
        const char* name;
        size_t minArgs;
        Command command;
    } kCommands[] = {
        {"rooms", 0, &SimAdminConsole::Rooms},
        {"members", 1, &SimAdminConsole::Members},
        {"auth", 2, &SimAdminConsole::Auth},
        {"pause", 2, &SimAdminConsole::Pause},
        {"clientstate", 2, &SimAdminConsole::ClientState},
        {"drop", 1, &SimAdminConsole::Drop},
        {"stats", 1, &SimAdminConsole::Stats},
        {"wait", 2, &SimAdminConsole::Wait},
        {"unsent", 0, &SimAdminConsole::Unsent},
        {"handed", 1, &SimAdminConsole::Handed},
        {"quit", 0, &SimAdminConsole::Quit},
        {"crash", 0, &SimAdminConsole::Crash},
    };
    while (!m_quitting && !session.waiting && !session.lines.empty()) {
        std::string line = session.lines.front();
        session.lines.pop_front();
        std::vector<std::string> words = Tokens(line);
        if (words.empty())
            continue;
        m_host.Log("admin c" + std::to_string(conn) + ": " + LogQuoted(line));
        std::vector<std::string> args(words.begin() + 1, words.end());
        std::vector<std::string> answer = Error("unknown command " + words[0]);
        for (const auto& entry : kCommands) {
            if (words[0] != entry.name)
                continue;
            answer = args.size() < entry.minArgs ? Error("too few arguments")
                                                 : (this->*entry.command)(conn, session, args);
            break;
        }
        if (!session.waiting)
            Answer(conn, answer);
        else
            SettleWait(conn, session);
    }
}

bool SimAdminConsole::SettleWait(ConnId conn, Session& session) {
    if (!session.waiting)
        return false;
    size_t count = m_core.Rooms().MemberCount(session.waitRoom);
    bool met = count == session.waitCount;
    if (!met && m_host.NowMs() < session.deadline)
        return false;
    session.waiting = false;
    std::vector<std::string> answer = {(met ? "ok " : "timeout ") + std::to_string(count)};
    if (met && session.waitAt) {
        char at[32];
        std::snprintf(at, sizeof at, "at %.3f", m_host.CounterMs());
        answer.push_back(at);
    }
    Answer(conn, answer);
    return true;
}

void SimAdminConsole::OnChange() {
    // A command of one session may settle the wait of another: go round until nothing moves.
    for (int round = 0; round < 64; ++round) {
        bool moved = false;
        for (auto& entry : m_sessions) {
            if (SettleWait(entry.first, entry.second))
                moved = true;
            if (!entry.second.waiting && !entry.second.lines.empty()) {
                RunLines(entry.first, entry.second);
                moved = true;
            }
        }
        if (!moved)
            return;
    }
}

int64_t SimAdminConsole::NextTimeoutMs() {
    int64_t next = -1;
    uint64_t now = m_host.NowMs();
    for (const auto& entry : m_sessions) {
        if (!entry.second.waiting)
            continue;
        int64_t left =
            entry.second.deadline > now ? static_cast<int64_t>(entry.second.deadline - now) : 0;
        if (next < 0 || left < next)
            next = left;
    }
    return next;
}

std::vector<std::string> SimAdminConsole::Rooms(ConnId, Session&, const std::vector<std::string>&) {
    std::vector<std::string> lines;
    for (const auto& entry : m_core.Rooms().Rooms())
        lines.push_back(std::to_string(entry.second.members.size()) + " " +
                        entry.second.firstSpelling);
    return lines;
}

std::vector<std::string> SimAdminConsole::Members(ConnId, Session&,
                                                  const std::vector<std::string>& args) {
    const SimRoom* room = m_core.Rooms().Find(args[0]);
    std::vector<std::string> lines;
    if (!room)
        return lines;
    for (const SimMembership& member : room->members)
        lines.push_back(std::to_string(member.uid) + " " + std::to_string(member.owner) + " " +
                        std::to_string(member.ident.status) + " " + member.ident.nick);
    return lines;
}

std::vector<std::string> SimAdminConsole::Auth(ConnId, Session&,
                                               const std::vector<std::string>& args) {
    uint64_t owner, delayMs = 0;
    if (!Number(args[0], owner))
        return Error("bad owner");
    const std::string& how = args[1];
    if (how == "ok")
        m_core.SetAuthScript(static_cast<uint32_t>(owner), SimAuthScript::kOk, "");
    else if (how == "fail")
        m_core.SetAuthScript(static_cast<uint32_t>(owner), SimAuthScript::kFail,
                             RestAfter(args, 2));
    else if (how == "weird")
        m_core.SetAuthScript(static_cast<uint32_t>(owner), SimAuthScript::kWeird, "");
    else if (how == "silent")
        m_core.SetAuthScript(static_cast<uint32_t>(owner), SimAuthScript::kSilent, "");
    else if (how == "delay" && args.size() > 2 && Number(args[2], delayMs) &&
             delayMs <= kMaxAuthDelayMs)
        m_core.SetAuthDelay(static_cast<uint32_t>(owner), delayMs);
    else
        return Error("auth takes ok, fail <text>, weird, silent or delay <ms>");
    return {"ok"};
}

std::vector<std::string> SimAdminConsole::Pause(ConnId, Session&,
                                                const std::vector<std::string>& args) {
    uint64_t flag;
    if (!Number(args[1], flag) || flag > 1)
        return Error("pause takes 0 or 1");
    return {"ok " + std::to_string(m_core.Pause(args[0], static_cast<uint32_t>(flag)))};
}

std::vector<std::string> SimAdminConsole::ClientState(ConnId, Session&,
                                                      const std::vector<std::string>& args) {
    uint64_t owner, code;
    if (!Number(args[0], owner) || !Number(args[1], code))
        return Error("bad number");
    return {"ok " + std::to_string(m_core.PushClientState(static_cast<uint32_t>(owner),
                                                          static_cast<uint32_t>(code)))};
}

std::vector<std::string> SimAdminConsole::Drop(ConnId, Session&,
                                               const std::vector<std::string>& args) {
    uint64_t owner;
    if (!Number(args[0], owner))
        return Error("bad owner");
    return {"ok " + std::to_string(m_core.DropOwner(static_cast<uint32_t>(owner)))};
}

std::vector<std::string> SimAdminConsole::Stats(ConnId, Session&,
                                                const std::vector<std::string>& args) {
    uint64_t owner;
    std::string line;
    if (!Number(args[0], owner))
        return Error("bad owner");
    if (!m_core.LastStats(static_cast<uint32_t>(owner), line))
        return Error("no request from " + args[0]);
    return {line};
}

std::vector<std::string> SimAdminConsole::Wait(ConnId, Session& session,
                                               const std::vector<std::string>& args) {
    uint64_t count, ms = kDefaultWaitMs;
    if (!Number(args[1], count) || (args.size() > 2 && !Number(args[2], ms)) ||
        (args.size() > 3 && args[3] != "at"))
        return Error("wait takes <room> <members> [ms] [at]");
    if (ms > kMaxWaitMs)
        ms = kMaxWaitMs;
    session.waiting = true;
    session.waitRoom = args[0];
    session.waitCount = static_cast<size_t>(count);
    session.waitAt = args.size() > 3;
    session.deadline = m_host.NowMs() + ms;
    return {};
}

std::vector<std::string> SimAdminConsole::Quit(ConnId, Session&, const std::vector<std::string>&) {
    m_quitting = true;
    m_host.Quit();
    return {"ok"};
}

std::vector<std::string> SimAdminConsole::Unsent(ConnId, Session&,
                                                 const std::vector<std::string>&) {
    return {std::to_string(m_host.Unsent())};
}

std::vector<std::string> SimAdminConsole::Handed(ConnId, Session&,
                                                 const std::vector<std::string>& args) {
    uint64_t owner;
    if (!Number(args[0], owner))
        return Error("bad owner");
    return {std::to_string(m_core.HandedToOwner(static_cast<uint32_t>(owner)))};
}

// The answer is queued like any other; the host drops it with the connections.
std::vector<std::string> SimAdminConsole::Crash(ConnId, Session&, const std::vector<std::string>&) {
    m_quitting = true;
    m_host.Crash();
    return {"ok"};
}

} // namespace kivsim
