#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>

// Mutex-guarded pool of reusable objects (buffers, file handles) shared by
// worker threads, so that steady-state work allocates nothing. The pool owns
// what it holds; an object taken out belongs to the taker until given back.
template <typename T>
class ZqResourceStack
{
public:
    ZqResourceStack() = default;
    ZqResourceStack(const ZqResourceStack&) = delete;
    ZqResourceStack& operator=(const ZqResourceStack&) = delete;
    ~ZqResourceStack() { clear(); }

    // One pooled object, or a new one when the pool is empty.
    T* take()
    {
        QMutexLocker locker(&mutex);
        if (items.isEmpty())
            return new T();
        return items.takeLast();
    }

    void giveBack(T* item)
    {
        if (!item)
            return;
        QMutexLocker locker(&mutex);
        items.append(item);
    }

    // Deletes every pooled object; objects taken out are not affected.
    void clear()
    {
        QMutexLocker locker(&mutex);
        qDeleteAll(items);
        items.clear();
    }

private:
    QMutex mutex;
    QList<T*> items;
};
