#pragma once
// The whole game started in process, with helpers for the comics: running
// script lines on the game's host, reading a Lua value back, recording what
// one drawing call draws, and reading sprites and text out of the records.
#include "DialogFixture.h"

#include "play/Cheats.h"
#include "play/Comic.h"
#include "play/ComicManager.h"
#include "play/MouseOverTag.h"
#include "platform/TRenderer.h"
#include "platform/TScript.h"

#include <lua.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

class ComicTest : public DialogTest {
protected:
    // A comic's script call loads its pages' pictures, which the sanitized
    // build on a busy machine may take longer than a call's wall time to do:
    // the scripts' clock stands still here, so that no result depends on the
    // machine's speed (the instruction budget still holds).
    void SetUp() override {
        TScriptBudget::SetClock(+[] { return 0.0; });
        DialogTest::SetUp();
        comics = game->getComicManager();
        ASSERT_NE(comics, nullptr);
    }
    void TearDown() override {
        if (comics) comics->clearComics();
        DialogTest::TearDown();
        TScriptBudget::SetClock(nullptr);
    }

    static bool lua(const std::string& line) {
        return ScriptManager::instance()->getScript()->DoLuaString(line.c_str());
    }
    static std::string eval(const std::string& expression) {
        EXPECT_TRUE(lua("result = tostring(" + expression + ")")) << expression;
        lua_State* L = ScriptManager::instance()->getScript()->GetState();
        lua_getglobal(L, "result");
        const char* text = lua_tostring(L, -1);
        std::string out = text ? text : "";
        lua_pop(L, 1);
        return out;
    }

    static std::vector<TDrawRecord> record(const std::function<void()>& draw) {
        TRenderer* r = TRenderer::GetInstance();
        r->BeginFrame();
        r->StartRecording();
        draw();
        return r->StopRecording();
    }

    // A drawn sprite: its top-left corner, size, alpha and clip.
    struct Sprite {
        float x, y, w, h;
        float alpha;
        bool clipped;
        TRect clip;
        TColor tint;
    };
    static std::vector<Sprite> sprites(const std::vector<TDrawRecord>& records) {
        std::vector<Sprite> out;
        for (const TDrawRecord& r : records) {
            if (r.kind != TDrawRecord::kSprite || r.vertices.size() < 4) continue;
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const auto& v : r.vertices) {
                minX = std::min(minX, v.pos.x);
                minY = std::min(minY, v.pos.y);
                maxX = std::max(maxX, v.pos.x);
                maxY = std::max(maxY, v.pos.y);
            }
            out.push_back({minX, minY, maxX - minX, maxY - minY, r.spec.mAlpha, r.clipped, r.clip, r.spec.mTint});
        }
        return out;
    }
    // The untextured horizontal spans of text ink: (x1, y, x2, alpha 0..255).
    struct Span {
        float x1, y, x2;
        int alpha;
    };
    static std::vector<Span> textSpans(const std::vector<TDrawRecord>& records) {
        std::vector<Span> out;
        for (const TDrawRecord& r : records) {
            if (r.kind != TDrawRecord::kLines || r.texture) continue;
            for (size_t i = 0; i + 1 < r.vertices.size(); i += 2)
                out.push_back({r.vertices[i].pos.x, r.vertices[i].pos.y, r.vertices[i + 1].pos.x,
                               int(r.vertices[i].color.Alpha())});
        }
        return out;
    }
    // The strongest ink of the spans (0..255): the text's own alpha, the
    // edges of its strokes being lighter.
    static int maxAlpha(const std::vector<Span>& spans) {
        int most = 0;
        for (const Span& s : spans) most = std::max(most, s.alpha);
        return most;
    }
    // The index of the first record of the kind that the test accepts; -1 when none.
    static int firstIndex(const std::vector<TDrawRecord>& records, const std::function<bool(const TDrawRecord&)>& is) {
        for (size_t i = 0; i < records.size(); ++i)
            if (is(records[i])) return int(i);
        return -1;
    }
    static bool isText(const TDrawRecord& r) { return r.kind == TDrawRecord::kLines && !r.texture; }
    // An untextured fill whose colour is (r, g, b) in 0..255.
    static bool isFill(const TDrawRecord& r, int red, int green, int blue) {
        if (r.kind != TDrawRecord::kTriangles || r.texture || r.vertices.empty()) return false;
        const TColor32 c = r.vertices[0].color;
        return std::abs(int(c.Red()) - red) <= 1 && std::abs(int(c.Green()) - green) <= 1 &&
               std::abs(int(c.Blue()) - blue) <= 1;
    }
    // The bounds of an untextured fill record.
    static TRect bounds(const TDrawRecord& r) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& v : r.vertices) {
            minX = std::min(minX, v.pos.x);
            minY = std::min(minY, v.pos.y);
            maxX = std::max(maxX, v.pos.x);
            maxY = std::max(maxY, v.pos.y);
        }
        return TRect(int(std::lround(minX)), int(std::lround(minY)), int(std::lround(maxX)), int(std::lround(maxY)));
    }

    // Switches the developer's collision drawing as a developer does.
    void toggleCollisionInfo() {
        if (!Cheats::instance()->getDeveloperMode()) type("quimbar");
        send({TEvent::kKeyDown, TEvent::kTab, 0, 0, 0});
        key('2');
        send({TEvent::kKeyUp, TEvent::kTab, 0, 0, 0});
        tick();
    }

    ComicManager* comics = nullptr;
};
