/*
 * Exercises what the sandbox offers scripts beyond plain Lua: drawing, touches, images, timers,
 * animations, sounds and the clipboard. A test runs a script, moves the engine's clock with
 * app.wait() or taps the screen, and then looks at pixels, variables or the platform. Callbacks
 * fire after run() has returned, so they report through book variables. Drawn objects sit on the
 * fixture's canvas, so their positions count from (360, 640).
 */
#include "engine/content.h"
#include "sandbox_fixture.h"

namespace moon::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct ScriptServices : SandboxFixture {
    // Puts content where the book looks for the downloaded link, so no network is needed. A failed
    // ASSERT leaves only this helper, and the test that called it goes on.
    void download(std::string_view link, std::string_view content) {
        ASSERT_TRUE(
            app.platform().files.write(app->downloads.contentDirectory(), nameForImages(link), content));
    }
};

TEST_F(ScriptServices, DrawnObjectsAreSeenAndTakeTouches) {
    run(R"(local box = draw.rect{x = 100, width = 80, height = 80, fill = {1, 0, 0}}
           local label = draw.text{y = 200, text = 'Closed'}
           box.prize = 7
           phases = ''
           box:onTouch(function(event) phases = phases .. event.phase .. ' ' end)
           box:onTap(function(event) label.text = 'Won ' .. event.target.prize; box:remove() end))");
    // The box is at x = 100 on a canvas at 360, which makes 460 on the screen.
    EXPECT_EQ(app.pixelAt({460, 640}), (Color{1, 0, 0}));
    app.tapAt({460, 640});
    EXPECT_TRUE(app.shows("Won 7"));
    EXPECT_EQ(variable("phases"), "began ended ");
    // The box removed itself in its tap listener, so the label alone is left.
    EXPECT_EQ(canvas.childCount(), 1);
}

TEST_F(ScriptServices, ImagesComeFromTheBooksDownloads) {
    app.saveFrame(app.dir() / "frame.png");
    std::filesystem::copy(app.dir() / "frame.png",
                          *app.platform().files.pathOf(app->downloads.contentDirectory(),
                                                       nameForImages("http://a.example/p.png")));
    EXPECT_EQ(run("return draw.image('http://a.example/p.png').width"), 720);
    // The file exists, but a path that climbs out of the downloads is not followed: the script
    // gets a square 100 wide, marked noImage.
    EXPECT_EQ(run("local square = draw.image('../frame.png') return square.noImage and square.width"), 100);
    // A result of 0.5 means that noImage is not set here, since otherwise the expression would
    // give it instead of the fill.
    EXPECT_EQ(run("local square = draw.image(draw.group(), 'x') return square.noImage or square.fill[1]"),
              0.5);

    canvas.remove();
    EXPECT_TRUE(run("draw.group() return draw.image('http://a.example/p.png')").isNil());
    EXPECT_EQ(app.core().zr_interface.layer(-5).childCount(), 1);
}

TEST_F(ScriptServices, RemovedObjectsAndWildNumbersAreHarmless) {
    // Each property and method gets NaN, both signs of extreme numbers, a text, a table and the
    // object itself, first on a live object and then on a removed one. The sum on gone.x needs a
    // removed object to go on giving a number.
    run(R"(local function abuse(o)
             for _, v in ipairs{0/0, 1/0, -1e300, 'text', {}, o} do
               o.x, o.width, o.xScale, o.anchorX, o.alpha, o.rotation = v, v, v, v, v, v
               o.fill, o.strokeWidth, o.fontSize, o.text, o.radius, o.cornerRadius = {v, v, v}, v, v, v, v, v
               o:insert(o); o:toFront(); o:bounds(); o:children(); o:onTap(print)
               animate.to(o, {x = v, scale = v, time = v, delay = v, iterations = v})
               sound.setVolume(v, 0/0); sound.stop(v)
             end
           end
           for _, kind in ipairs{'rect', 'circle', 'line', 'text', 'group', 'container'} do
             abuse(draw[kind]{points = {0, 0, 1/0, 0/0}})
             gone = draw[kind]{}
             gone:remove()
             gone.x = gone.x + 1
             abuse(gone)
           end)");
    // Lets the animations step and a frame be drawn with those values, as some trouble would show
    // only there.
    app.wait(100ms);
    app.pixelAt({0, 0});
    EXPECT_EQ(run("return gone.exists"), false);
}

TEST_F(ScriptServices, TimersAndAnimationsFollowTheClock) {
    run(R"(ticks, frames = 0, 0
           box = draw.rect{}
           timers.every(100, function(timer) ticks = ticks + 1; if ticks == 3 then timer:cancel() end end)
           timers.after(100, function() ticks = 100 end):cancel()
           timers.eachFrame(function() frames = frames + 1 end, box)
           animate.to(box, {time = 500, x = 100, easing = 'outQuad',
                            onComplete = function(target) arrived = target.x; target:remove() end}))");
    app.wait(2s);
    // The repeating timer cancels itself on its third tick. The cancelled one would have set ticks
    // to 100.
    EXPECT_EQ(variable("ticks"), 3);
    EXPECT_EQ(variable("arrived"), 100);
    // The frame listener is tied to the box, which is removed when its animation ends after 500
    // ms. At 60 frames a second that makes about 30, although the wait lasts two seconds.
    EXPECT_NEAR(*variable("frames").asNumber(), 30, 1);
}

TEST_F(ScriptServices, WhatRepeatsEndsWithItsFirstError) {
    app.core().lua.setLimits({.time = 200ms});
    // Each of these would call fail again and again. The last one sets its next timer before it
    // fails, so that timer has to go as well.
    for (const std::string start :
         {"timers.every(10, fail)", "timers.eachFrame(fail)",
          "animate.to(draw.rect{}, {time = 10, iterations = 0, onRepeat = fail})",
          "local function f() timers.after(10, f) fail() end timers.after(10, f)"}) {
        run("local function fail()\nerror('oops') end " + start);
        EXPECT_THAT(errors(), ElementsAre("Ошибка в функции lua_do на странице 2.\nСтрока 2: oops")) << start;
    }
    run("draw.rect{width = 50, height = 50}:onTouch(function() while true do end end)");
    app.tapAt({360, 640});
    // A tap brings two touch phases, yet the endless listener is reported once.
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("too long")));
}

TEST_F(ScriptServices, ABookLeavesNothingBehind) {
    const Group layer = app.core().zr_interface.layer(-5);
    const Group background = Group::create(layer);
    const Rect wood = Rect::create(background, {.width = 2000, .height = 2000});
    // The background belongs to the engine and not to the script, so whatever the script does to
    // it has to be undone when the book closes.
    sandbox.definePerRun("woodBackground", [&] { return sandbox.wrap(background); });
    sandbox.define("canvasGroup", sandbox.wrap(canvas));
    // Taken while the book is open, so that the same table can still be asked after the close.
    const Table globals = app->variables.globalVars();
    run(R"(local function mark() g.ran = true end
           local wood = woodBackground:children()[1]
           assert(woodBackground.parent == nil and wood.parent == woodBackground)
           timers.every(10, mark)
           wood:onTap(mark)
           wood.fill = {1, 0, 0}
           animate.to(woodBackground, {x = 500, time = 5000, onComplete = mark})
           woodBackground:insert(canvasGroup)
           draw.rect{parent = woodBackground}
           draw.group():insert(wood)
           woodBackground:remove()
           sound.setVolume(1, 0))");
    // To the script the background is removed, but the engine's own object is merely hidden.
    EXPECT_FALSE(background.visible());

    app->stories.closeBook();
    app.tapAt({100, 100});
    // Longer than the animation of 5000 ms, so one that was still alive would have moved the
    // background and called mark.
    app.wait(6s);
    EXPECT_FALSE(globals.has("ran"));
    // The wood is back from the script's group, and the canvas and the rectangle that the script
    // put here are gone.
    EXPECT_THAT(background.children(), ElementsAre(wood));
    EXPECT_TRUE(background.visible());
    EXPECT_EQ(background.x(), 0);
    EXPECT_EQ(wood.color(), kWhite);
    EXPECT_EQ(app.platform().audio.volume(1), 1);
}

// The s suffix keeps the zero bytes inside the header, where a plain literal would end at the
// first of them.
TEST_F(ScriptServices, PlayOnlyTheBooksSoundsAndOnlyWithMusicOn) {
    using namespace std::string_literals;
    // One second of 8-bit silence.
    download("http://a.example/rain.wav",
             "RIFF\x64\x1F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0data\x40\x1F\0\0"s +
                 std::string(8000, '\x80'));
    app->sounds.soundsData["rain"] = "http://a.example/rain.wav";

    EXPECT_EQ(run("return sound.play('rain', {channel = 5, onComplete = function() done = true end})"), 5);
    EXPECT_TRUE(run("return sound.play('thunder')").isNil());
    // The sound lasts one second, so onComplete has been called by then.
    app.wait(2s);
    EXPECT_EQ(variable("done"), true);

    // Loops without end, so only the reset can have stopped it.
    run("sound.play('rain', {channel = 5, loops = -1})");
    sandbox.reset();
    EXPECT_FALSE(app.platform().audio.isPlaying(5));

    app.core().profile.disableMusic.set(true);
    EXPECT_TRUE(run("return sound.play('rain')").isNil());
}

TEST_F(ScriptServices, CopyAndPaste) {
    run("clipboard.copy('ключ'); clipboard.paste(function(text) pasted = text end)");
    app.wait(10ms);
    EXPECT_EQ(variable("pasted"), "ключ");
}

}  // namespace
}  // namespace moon::test
