/*
 * Spreads battles over forked children, each of which plays one task and sends its record back as
 * JSON through a pipe. PlayBalanceBattles keeps the slots filled, polls the pipes and collects the
 * text until a pipe closes. Finish then reaps the child and turns the text into a record, or into
 * a substitute if anything failed. Bookkeeping and the callback stay in the parent, so neither
 * needs a lock.
 */
#include "game/sim/BalancePool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game::sim {
namespace {

// One running child: the pipe end the parent reads, the index of its task and the text received so
// far.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    size_t task = 0;
    std::string answer;
};

// A single write may take only part of the text, so it loops until all is sent; an interrupted
// write is simply repeated.
bool WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void RunChild(const BalanceTask& task, int fd) {
    const BattleRecord record = PlayBalanceBattle(task);
    const bool sent = WriteAll(fd, engine::ToJsonText(BattleToJson(record)) + '\n');
    close(fd);
    // The parent's buffers and static objects are the parent's to flush and destroy.
    _exit(sent ? 0 : 1);
}

bool Start(const BalanceTask& task, size_t index, Worker& out) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        close(ends[0]);
        RunChild(task, ends[1]);
    }
    // The parent must drop its copy of the write end, or it would not see the end of the file when
    // the child closes its own.
    close(ends[1]);
    out = Worker{pid, ends[0], index, {}};
    return true;
}

BattleRecord Finish(Worker& w, const BalanceTask& task) {
    close(w.fd);
    int status = 0;
    // Waiting also reaps the child, which would otherwise remain as a zombie.
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    BattleRecord record;
    const std::optional<engine::Json> json = engine::ParseJson(w.answer);
    // A clean exit, valid JSON and a readable record are all required. Otherwise the partly filled
    // record is discarded for a fresh one.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && json && BattleFromJson(*json, record)) return record;
    engine::Log::Error("balance: a worker ended without a result");
    return UnplayedRecord(task);
}

}  // namespace

std::vector<BattleRecord> PlayBalanceBattles(const std::vector<BalanceTask>& tasks, int jobs,
                                             const BattleDone& onDone) {
    std::vector<BattleRecord> records(tasks.size());
    std::vector<Worker> running;
    size_t next = 0;
    int done = 0;
    auto finished = [&](size_t task, BattleRecord record) {
        // Stored by task index, so the result keeps the order of the tasks whichever worker ends
        // first.
        records[task] = std::move(record);
        ++done;
        if (onDone) onDone(done, records[task]);
    };
    while (done < static_cast<int>(tasks.size())) {
        while (next < tasks.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            Worker w;
            if (Start(tasks[next], next, w)) {
                running.push_back(std::move(w));
            } else if (running.empty()) {
                // No process to be had: play it here, on this process's own state.
                engine::Log::Warning("balance: cannot start a worker; playing in this process");
                finished(next, PlayBalanceBattle(tasks[next]));
            } else {
                break;  // try again once a worker has ended
            }
            ++next;
        }
        // Without workers, poll would wait forever on an empty list.
        if (running.empty()) continue;
        std::vector<pollfd> fds;
        for (const Worker& w : running) fds.push_back({w.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        // Goes backwards because erasing a worker shifts those after it; the lower indices still
        // match between fds and running.
        for (size_t i = fds.size(); i-- > 0;) {
            if (fds[i].revents == 0) continue;
            Worker& w = running[i];
            char buffer[4096];
            const ssize_t n = read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.answer.append(buffer, static_cast<size_t>(n));
                continue;
            }
            // No more data will come. The index is copied because the erase below destroys the
            // worker that w refers to.
            const size_t task = w.task;
            BattleRecord record = Finish(w, tasks[task]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            finished(task, std::move(record));
        }
    }
    return records;
}

}  // namespace game::sim
