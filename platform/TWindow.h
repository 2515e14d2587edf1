#pragma once
// Kit windows. The game has one: a modal window whose Draw the kit calls at
// every redraw and whose tasks it runs on the idle event.
#include "platform/TAnimTask.h"
#include "platform/TEvent.h"
#include "platform/TWindowManager.h"
#include "platform/str.h"

#include <memory>
#include <vector>

// A message the window manager delivers to a window: the event that caused it.
struct TMessage {
    TEvent event;
};

class TWindow {
public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow() = default;

    static TClassId ClassId();
    virtual const char* GetTypeName() const { return "TWindow"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }

    virtual void Draw() {}
    // True when the message was handled.
    virtual bool OnMessage(TMessage*) { return false; }
};

class TModalWindow : public TWindow {
public:
    ~TModalWindow() override;
    static TClassId ClassId();
    const char* GetTypeName() const override { return "TModalWindow"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

    // The window owns the task from now on.
    void AdoptTask(TAnimTask* task);
    // Runs every due task (the window manager calls it on the idle event).
    void RunTasks(uint32_t now);
    // The earliest due time of the tasks, or UINT32_MAX.
    uint32_t NextDueTime() const;

private:
    std::vector<std::unique_ptr<TAnimTask>> mTasks;
};
