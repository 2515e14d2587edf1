/*
 * Gives the window classes their ids, taken from function addresses, and keeps a modal window's
 * tasks: they run in the order of adoption, and one whose DoTask returns false is freed.
 */
#include "platform/TWindow.h"

#include "platform/TAnimTask.h"

#include <algorithm>
#include <cstdint>

namespace {
TWindow* createWindow() { return nullptr; }
TWindow* createModalWindow() { return nullptr; }
}  // namespace

TClassId TWindow::ClassId() { return reinterpret_cast<TClassId>(&createWindow); }
TClassId TModalWindow::ClassId() { return reinterpret_cast<TClassId>(&createModalWindow); }

TModalWindow::~TModalWindow() = default;

void TModalWindow::AdoptTask(TAnimTask* task) {
    if (task) mTasks.emplace_back(task);
}

void TModalWindow::RunTasks(uint32_t now) {
    // A task may adopt further tasks while it runs: walk by index.
    for (size_t i = 0; i < mTasks.size();) {
        if (mTasks[i]->DoTask(now)) {
            ++i;
        } else {
            // The next task moves into slot i, so i stays put. A task adopted during the pass is
            // reached in it too, as the size is read anew each turn.
            mTasks.erase(mTasks.begin() + std::ptrdiff_t(i));
        }
    }
}

uint32_t TModalWindow::NextDueTime() const {
    uint32_t due = UINT32_MAX;
    for (const auto& task : mTasks)
        if (task->IsScheduled()) due = std::min(due, task->GetDueTime());
    return due;
}
