// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace imaging {

// Pieces of one file made in order on the calling thread, worked on by a pool of threads and
// handed back on the calling thread in the same order: how the writers compress a picture on
// every core. Each pool thread makes its own worker once (its own compressor state, say).
// A piece whose work throws comes back as that exception, thrown by submit() or drain() when
// its turn comes; pieces after it are not handed back. At most mostInFlight pieces are
// submitted and not yet handed back: submit() waits for the oldest beyond that. With no
// threads, the work is done on the calling thread.
template <typename Piece> class OrderedWork
{
public:
    using Work = std::function<void(Piece &)>;
    using Send = std::function<void(Piece &)>;

    OrderedWork(int threads, std::size_t mostInFlight, std::function<Work()> makeWorker)
        : m_threads(std::max(0, threads)), m_mostInFlight(std::max<std::size_t>(1, mostInFlight)),
          m_makeWorker(std::move(makeWorker))
    {
    }

    ~OrderedWork()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_workReady.notify_all();
        for (auto &t : m_pool)
            t.join();
    }

    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // A piece handed back earlier, to be filled again, or a new one.
    std::unique_ptr<Piece> reuse()
    {
        if (m_spare.empty())
            return std::make_unique<Piece>();
        std::unique_ptr<Piece> piece = std::move(m_spare.back());
        m_spare.pop_back();
        return piece;
    }

    // Queues piece, then sends every piece at the front that is done, waiting for the oldest
    // while too many are in flight. onThisThread: work this one on the calling thread (a
    // piece that is the whole file needs no pool).
    void submit(std::unique_ptr<Piece> piece, const Send &send, bool onThisThread = false)
    {
        auto slot = std::make_unique<Slot>();
        slot->piece = std::move(piece);
        Slot &queued = *slot;
        if (m_threads == 0 || onThisThread) {
            if (!m_inlineWorker)
                m_inlineWorker = m_makeWorker();
            queued.failure = run(m_inlineWorker, *queued.piece);
            queued.done = true;
            m_inFlight.push_back(std::move(slot));
        } else {
            startPool();
            {
                std::lock_guard lock(m_mutex);
                m_queue.push_back(&queued);
            }
            m_inFlight.push_back(std::move(slot));
            m_workReady.notify_one();
        }
        while (!m_inFlight.empty() && (m_inFlight.size() > m_mostInFlight || frontDone()))
            sendNext(send);
    }

    // Sends every piece left, in order.
    void drain(const Send &send)
    {
        while (!m_inFlight.empty())
            sendNext(send);
    }

private:
    struct Slot
    {
        std::unique_ptr<Piece> piece;
        std::exception_ptr failure; // set with done, under the lock once queued
        bool done = false;
    };

    static std::exception_ptr run(const Work &work, Piece &piece)
    {
        try {
            work(piece);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    void startPool()
    {
        if (!m_pool.empty())
            return;
        for (int t = 0; t < m_threads; ++t) {
            try {
                m_pool.emplace_back([this] { serve(); });
            } catch (const std::system_error &) {
                if (m_pool.empty())
                    throw;
                break;
            }
        }
    }

    void serve()
    {
        Work work;
        for (;;) {
            Slot *slot = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_workReady.wait(lock, [this] { return m_stop || !m_queue.empty(); });
                if (m_stop)
                    return;
                slot = m_queue.front();
                m_queue.pop_front();
            }
            std::exception_ptr failure;
            if (!work) {
                try {
                    work = m_makeWorker();
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (work)
                failure = run(work, *slot->piece);
            {
                std::lock_guard lock(m_mutex);
                slot->failure = failure;
                slot->done = true;
            }
            m_pieceDone.notify_all();
        }
    }

    bool frontDone()
    {
        std::lock_guard lock(m_mutex);
        return m_inFlight.front()->done;
    }

    // Waits for the oldest piece, sends it and keeps it for reuse.
    void sendNext(const Send &send)
    {
        std::unique_ptr<Slot> slot = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        {
            std::unique_lock lock(m_mutex);
            m_pieceDone.wait(lock, [&slot] { return slot->done; });
        }
        if (slot->failure)
            std::rethrow_exception(slot->failure);
        send(*slot->piece);
        if (m_spare.size() < m_mostInFlight)
            m_spare.push_back(std::move(slot->piece));
    }

    const int m_threads;
    const std::size_t m_mostInFlight;
    const std::function<Work()> m_makeWorker;
    Work m_inlineWorker;

    // Only the calling thread touches these.
    std::deque<std::unique_ptr<Slot>> m_inFlight;
    std::vector<std::unique_ptr<Piece>> m_spare;

    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_pieceDone;
    std::deque<Slot *> m_queue;
    bool m_stop = false;
    std::vector<std::thread> m_pool;
};

} // namespace imaging
