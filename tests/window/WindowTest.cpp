// The game in a window, run under a virtual display with software OpenGL: what the screenshots show
// of the car's paint, the mouse and fingers working the widgets where they are drawn, and the window
// closing (or not opening) cleanly.
#include "app/Picture.h"
#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using ::testing::HasSubstr;

// Built from the path this source was compiled under, so the data folder has to stay beside it.
std::filesystem::path widgetsContent() { return std::filesystem::path(__FILE__).parent_path() / "data" / "content"; }

// Gives each test an empty folder named after it, such as "WindowTest.ClosingTheWindowEndsPlay".
// It needs a running test, since the name comes from current_test_info(). Whatever an earlier run
// left is deleted first, which the F12 test relies on when it counts the pictures in its folder.
std::filesystem::path scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(GARAGEM_BINARY_DIR) / "window-test-scratch" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A session on `content` starting at `scene`, shown in a 1280 x 720 window.
struct WindowTest : ::testing::Test {
    std::filesystem::path dir = scratchDir();
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::ScriptRunner> runner;
    std::unique_ptr<app::WindowFrontEnd> window;
    std::ostringstream out, err;

    // The order matters: the runner takes the started session, and the window takes both. Tests
    // that go through app::runProgram do not call this and leave the three pointers null.
    void open(const std::filesystem::path& content, const std::string& scene) {
        eng::log::setEcho(false);
        app::SessionOptions o;
        o.contentDir = content;
        o.firstScene = scene;
        session = std::make_unique<app::Session>(o);
        session->start();
        runner = std::make_unique<app::ScriptRunner>(*session);
        window = std::make_unique<app::WindowFrontEnd>(*session, *runner, app::WindowSize{1280, 720});
    }
    ~WindowTest() override {
        // Taken down in the reverse order of open(), because the window and the runner were handed
        // references to what is destroyed after them. reset() on a null pointer does nothing, so a
        // test without a window passes through here too.
        window.reset();
        runner.reset();
        session.reset();
    }

    eng::GameObject& object(const char* path) {
        // Throws on an unknown path, so the test fails with that path in the message and callers
        // can use the reference without a check.
        eng::GameObject* go = session->engine().findByPath(path);
        if (!go) throw std::runtime_error(std::string("no object ") + path);
        return *go;
    }
    // The middle of an interface object in the engine's screen pixels, and a point along it.
    eng::Vec2 at(const char* path, float fx = 0.5f, float fy = 0.5f) {
        // fx and fy are fractions of the object's rectangle from its bottom-left corner: (0.75,
        // 0.75) is the middle of its upper right quarter.
        const eng::Rect r = object(path).GetComponent<eng::RectTransform>()->screenRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    // An engine screen point as SDL's window coordinates (top-left origin).
    SDL_Point toWindow(eng::Vec2 p) {
        // Scales by window size over screen size, then flips y. With a 1280 x 720 window and a 640
        // x 360 screen, (160, 90) becomes (320, 540).
        int w = 0, h = 0;
        SDL_GetWindowSize(window->window().handle(), &w, &h);
        const eng::Vec2 screen = eng::Canvas::screenSize();
        return {static_cast<int>(p.x * static_cast<float>(w) / screen.x), static_cast<int>(static_cast<float>(h) - p.y * static_cast<float>(h) / screen.y)};
    }
    void mouse(Uint32 type, eng::Vec2 p) {
        // The event is a union, so the position goes into the member that belongs to its type:
        // motion for moves, button for presses and releases.
        SDL_Event e{};
        e.type = type;
        const SDL_Point w = toWindow(p);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = w.x;
            e.motion.y = w.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = w.x;
            e.button.y = w.y;
        }
        // This only queues the event; nothing reacts until a later frames() call lets the window
        // handle it.
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, SDL_FingerID id, eng::Vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from its top-left corner, so no
        // window size is needed here. A point a quarter of the way up the screen has y = 0.75. A
        // press and its release must carry the same id to count as one finger.
        e.tfinger.x = p.x / eng::Canvas::screenSize().x;
        e.tfinger.y = 1.0f - p.y / eng::Canvas::screenSize().y;
        SDL_PushEvent(&e);
    }
    // Runs up to n frames of a sixtieth of a second and stops at the first one that reports the
    // end of play. False therefore means that the window closed, not that a frame went wrong.
    bool frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            if (!window->frame(1.0f / 60.0f, out)) return false;
        return true;
    }
    // The widget tests see a click through this text, which the button's click list turns into
    // "clicado".
    std::string label() { return object("Canvas/Rotulo").GetComponent<eng::Text>()->text(); }
};

// Of the pixels in a square around (x, y) (window pixels, origin bottom-left), how many are mostly
// red and how many mostly blue.
struct Tally {
    int red = 0, blue = 0;
};
// With half = 4 the square is 9 x 9, so 81 pixels are looked at. The whole square has to lie
// inside the picture, as the coordinates are not clamped here.
Tally tally(const app::Picture& p, eng::Vec2 at, int half = 4) {
    Tally t;
    // Picture rows count from the top, so in a picture 720 high y = 100 is row 619.
    const int cx = static_cast<int>(at.x), cy = p.height - 1 - static_cast<int>(at.y);
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const auto px = p.at(x, y);
            // A colour counts when it is more than twice each of the other two and above 60, which
            // leaves out greys and near-black. (200, 40, 30) is red, while (200, 120, 30) is
            // neither, since 200 is not above 240. No pixel can count as both.
            if (px.r > 2 * px.g && px.r > 2 * px.b && px.r > 60) ++t.red;
            if (px.b > 2 * px.r && px.b > 2 * px.g && px.b > 60) ++t.blue;
        }
    return t;
}

// Both pictures come from one script and are judged at one point, so the car and the camera have
// to hold still between the two screenshots.
TEST_F(WindowTest, PaintingTheCarRedThenBlueShowsOnItsPlaceOnScreen) {
    open({}, "Cidade");
    const std::filesystem::path red = dir / "red.png", blue = dir / "blue.png", script = dir / "paint.garagem";
    // Seated in the car, the driving camera shows it from behind.
    std::ofstream(script) << "wait 0.5\ncall GameController.EntrarCarro\nwait 2.5\n"
                          << "set Carro.carro.corCarro rgba(0.9,0.05,0.05,1)\ncall Carro.MudarCorCarro\nframes 1\n"
                          << "screenshot " << red.string() << "\n"
                          << "set Carro.carro.corCarro rgba(0.05,0.1,0.9,1)\ncall Carro.MudarCorCarro\nframes 1\n"
                          << "screenshot " << blue.string() << "\n";
    // The script runs to its end before anything is checked, so both files exist from here on.
    ASSERT_EQ(window->runScript(script, out, err), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("wrote " + red.string() + " (1280x720)"));

    // The boot lid, at the back of the car's body, as the camera sees it now.
    window->buildDrawList();
    const eng::Transform& lid = object("Carro0/Corpo/portaMala").transform();
    eng::Vec2 onScreen;
    ASSERT_TRUE(window->drawList().view.toScreen(lid.position() + eng::Vec3(0, 0.03f, 0), 1280, 720, onScreen));
    ASSERT_GT(onScreen.x, 0);
    ASSERT_LT(onScreen.x, 1280);

    app::Picture before, after;
    std::string error;
    ASSERT_TRUE(app::Picture::readPng(red, before, error)) << error;
    ASSERT_TRUE(app::Picture::readPng(blue, after, error)) << error;
    ASSERT_EQ(before.width, 1280);
    ASSERT_EQ(before.height, 720);
    const Tally b = tally(before, onScreen), a = tally(after, onScreen);
    // Asks for 60 of the 81 pixels, which leaves 21 for edges and shading. The other colour must
    // be missing altogether, so paint left over from the first colour fails the test.
    EXPECT_GE(b.red, 60) << "red pixels at the car before";
    EXPECT_EQ(b.blue, 0);
    EXPECT_GE(a.blue, 60) << "blue pixels at the car after";
    EXPECT_EQ(a.red, 0);
}

TEST_F(WindowTest, APressWhereAButtonIsDrawnRunsItsClickList) {
    open(widgetsContent(), "Widgets");
    ASSERT_TRUE(frames());
    // Its picture is where the pointer finds it: the button's blue at its middle.
    std::string error;
    ASSERT_TRUE(window->screenshot(dir / "widgets.png", error)) << error;
    app::Picture shot;
    ASSERT_TRUE(app::Picture::readPng(dir / "widgets.png", shot, error)) << error;
    const eng::Vec2 middle = at("Canvas/Botao");
    // The point is used as a pixel without scaling, which holds while the interface screen and the
    // picture are both 1280 x 720; 719 - y turns it into a row from the top.
    const auto px = shot.at(static_cast<int>(middle.x), 719 - static_cast<int>(middle.y));
    EXPECT_GT(px.b, 150);
    EXPECT_LT(px.r, 100);

    struct Case {
        const char* what;
        const char* target;
        bool touch;
        const char* want;
    } cases[] = {
        {"mouse on the button", "Canvas/Botao", false, "clicado"},
        {"finger on the button", "Canvas/Botao", true, "clicado"},
        {"mouse on a button that cannot be worked", "Canvas/Trancado", false, "parado"},
        {"finger beside the buttons", "Canvas/Rotulo", true, "parado"},
    };
    for (const Case& c : cases) {
        // Reset before every case, so that a click from the previous one cannot pass for this one.
        // Where "parado" is wanted, the press must leave the text as it is.
        object("Canvas/Rotulo").GetComponent<eng::Text>()->setText("parado");
        const eng::Vec2 p = at(c.target);
        if (c.touch) finger(SDL_FINGERDOWN, 42, p);
        else mouse(SDL_MOUSEBUTTONDOWN, p);
        // A frame between press and release makes the window see the pointer held down; the test
        // of the quick tap covers both arriving together.
        ASSERT_TRUE(frames());
        if (c.touch) finger(SDL_FINGERUP, 42, p);
        else mouse(SDL_MOUSEBUTTONUP, p);
        ASSERT_TRUE(frames(2));
        EXPECT_EQ(label(), c.want) << c.what;
    }
}

// A lower resolution draws fewer pixels stretched over the whole window: the button is drawn where it
// was, and a press there still finds it.
TEST_F(WindowTest, AtALowerResolutionThePictureFillsTheWindowAndPressesStillFindTheButtons) {
    open(widgetsContent(), "Widgets");
    eng::Screen::SetResolution(320, 180, true);
    ASSERT_TRUE(frames());
    std::string error;
    ASSERT_TRUE(window->screenshot(dir / "low.png", error)) << error;
    app::Picture shot;
    ASSERT_TRUE(app::Picture::readPng(dir / "low.png", shot, error)) << error;
    // The picture is still the size of the window, so the button is looked for at the same
    // unscaled point as at full resolution.
    ASSERT_EQ(shot.width, 1280);
    const eng::Vec2 middle = at("Canvas/Botao");
    const auto px = shot.at(static_cast<int>(middle.x), 719 - static_cast<int>(middle.y));
    EXPECT_GT(px.b, 150);
    EXPECT_LT(px.r, 100);
    object("Canvas/Rotulo").GetComponent<eng::Text>()->setText("parado");
    mouse(SDL_MOUSEBUTTONDOWN, middle);
    ASSERT_TRUE(frames());
    mouse(SDL_MOUSEBUTTONUP, middle);
    ASSERT_TRUE(frames(2));
    EXPECT_EQ(label(), "clicado");
}

TEST_F(WindowTest, FilledImagesShowTheirFillAndScrollViewsOnlyTheirViewport) {
    open(widgetsContent(), "Widgets");
    ASSERT_TRUE(frames());
    std::string error;
    ASSERT_TRUE(window->screenshot(dir / "pictures.png", error)) << error;
    app::Picture shot;
    ASSERT_TRUE(app::Picture::readPng(dir / "pictures.png", shot, error)) << error;
    struct Case {
        const char* what;
        const char* object;
        float fx, fy;
        bool shown;
    } cases[] = {
        {"left half of a bar filled from the left", "Canvas/Barra", 0.25f, 0.5f, true},
        {"right half of it", "Canvas/Barra", 0.75f, 0.5f, false},
        {"the quarter of a clock face after twelve, clockwise", "Canvas/Relogio", 0.75f, 0.75f, true},
        {"the quarter before twelve", "Canvas/Relogio", 0.25f, 0.75f, false},
        {"the quarter after six", "Canvas/Relogio", 0.25f, 0.25f, false},
        {"a scroll view's content inside its viewport", "Canvas/Lista/Conteudo", 0.5f, 0.5f, true},
        {"its content below the viewport", "Canvas/Lista/Conteudo", 0.5f, 0.05f, false},
    };
    // Each point is compared with the Image's own colour. Where the part should be hidden, what
    // lies behind it has to differ by 30 or more in at least one channel, or the case fails.
    for (const Case& c : cases) {
        const eng::Vec2 p = at(c.object, c.fx, c.fy);
        const eng::Color want = object(c.object).GetComponent<eng::Image>()->color();
        const auto px = shot.at(static_cast<int>(p.x), 719 - static_cast<int>(p.y));
        // Image colours run from 0 to 1 and pixels from 0 to 255. A channel of 0.5 becomes 127.5,
        // so pixel values from 98 to 157 match.
        const bool same = std::abs(px.r - want.r * 255) < 30 && std::abs(px.g - want.g * 255) < 30 && std::abs(px.b - want.b * 255) < 30;
        EXPECT_EQ(same, c.shown) << c.what << ": " << int(px.r) << "," << int(px.g) << "," << int(px.b);
    }
}

TEST_F(WindowTest, ATapQuickerThanAFrameStillClicks) {
    open(widgetsContent(), "Widgets");
    ASSERT_TRUE(frames());
    const eng::Vec2 p = at("Canvas/Botao");
    // Both events are queued before the next frame, so at the end of that frame the finger is
    // already up. Code that looked only at the current touch state would miss the tap.
    finger(SDL_FINGERDOWN, 3, p);
    finger(SDL_FINGERUP, 3, p);
    ASSERT_TRUE(frames(3));
    EXPECT_EQ(label(), "clicado");
}

TEST_F(WindowTest, DraggingTheSliderWithTheMouseChangesItsValue) {
    open(widgetsContent(), "Widgets");
    ASSERT_TRUE(frames());
    auto* slider = object("Canvas/Volume").GetComponent<eng::Slider>();
    // Starting from 0 makes sure that the values read below come from the mouse.
    ASSERT_FLOAT_EQ(slider->value(), 0);
    mouse(SDL_MOUSEMOTION, at("Canvas/Volume", 0.2f));
    mouse(SDL_MOUSEBUTTONDOWN, at("Canvas/Volume", 0.2f));
    ASSERT_TRUE(frames());
    // The value follows the place along the slider on a scale of ten: 0.2 of its width gives about
    // 2, and 0.75 gives 7.5.
    EXPECT_NEAR(slider->value(), 2, 0.2);
    // Ten moves, from 0.3 to 0.75, each with its own frame. The limit is a little over 0.75
    // because adding 0.05 repeatedly builds up rounding, which could otherwise drop the last move.
    for (float f = 0.3f; f <= 0.751f; f += 0.05f) {
        mouse(SDL_MOUSEMOTION, at("Canvas/Volume", f));
        ASSERT_TRUE(frames());
    }
    mouse(SDL_MOUSEBUTTONUP, at("Canvas/Volume", 0.75f));
    ASSERT_TRUE(frames());
    EXPECT_NEAR(slider->value(), 7.5, 0.2);
    // The handle is drawn where the value is.
    EXPECT_NEAR(at("Canvas/Volume/Handle").x, at("Canvas/Volume", 0.75f).x, 2);
}

TEST_F(WindowTest, KeysReachTheInputAndF12WritesAScreenshotHere) {
    open(widgetsContent(), "Widgets");
    const auto key = [](Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    // Both presses are queued for the same frame, so one frame has to take in more than one key.
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    ASSERT_TRUE(frames());
    EXPECT_TRUE(eng::Input::GetKey("w"));
    EXPECT_TRUE(eng::Input::GetKey("left shift"));
    key(SDL_KEYUP, SDLK_w);
    ASSERT_TRUE(frames());
    EXPECT_FALSE(eng::Input::GetKey("w"));

    const auto before = std::filesystem::current_path();
    // The screenshot goes to the current directory, which is shared by the whole process. It is
    // changed for one frame and put back before the assertion, since a failing ASSERT_TRUE leaves
    // the test at once and later tests would run in the wrong place.
    std::filesystem::current_path(dir);
    key(SDL_KEYDOWN, SDLK_F12);
    const bool ran = frames();
    std::filesystem::current_path(before);
    ASSERT_TRUE(ran);
    int shots = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        // rfind with position 0 tests for the prefix only. Exactly one match is expected, so one
        // key press must not write two pictures.
        if (name.rfind("garagem-", 0) == 0 && f.path().extension() == ".png") ++shots;
    }
    EXPECT_EQ(shots, 1);
    EXPECT_THAT(out.str(), HasSubstr("screenshot: " + dir.string()));
}

TEST_F(WindowTest, ClosingTheWindowEndsPlay) {
    open(widgetsContent(), "Widgets");
    ASSERT_TRUE(frames());
    SDL_Event e{};
    // SDL sends this event when the last window is closed, so no real click on the frame is
    // needed.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(frames());
}

// The program as a player starts it: the script's or the player's quit closes the window, and
// SDL's video is stopped afterwards.
TEST_F(WindowTest, QuitClosesTheWindowCleanly) {
    // These strings have to outlive the runs below, because argv holds only their c_str()
    // pointers.
    const std::string content = widgetsContent().string(), prefs = (dir / "prefs.db").string();
    const std::string script = (dir / "quit.garagem").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(script) << "frames 3\nquit\n";
    struct Case {
        std::vector<const char*> args;
        std::string input, want;
    } cases[] = {
        {{"garagem", "run", "--front", "window", script.c_str()}, "", "all passed"},
        {{"garagem", "play", "--front", "window", "--size", "640x360"}, "frames 2\nquit\n", "bye"},
    };
    // The first case quits from a script with nothing on its input; the second has no script and
    // reads its commands from the input stream. The options common to both are appended to a copy
    // of the arguments.
    for (auto& c : cases) {
        std::vector<const char*> argv = c.args;
        for (const char* extra : {"--content", content.c_str(), "--scene", "Widgets", "--prefs", prefs.c_str()}) argv.push_back(extra);
        std::istringstream in(c.input);
        std::ostringstream o, e;
        EXPECT_EQ(app::runProgram(static_cast<int>(argv.size()), argv.data(), in, o, e), 0) << e.str();
        EXPECT_THAT(o.str(), HasSubstr(c.want));
        // SDL_WasInit returns the subsystems still running, so 0 shows that video was shut down
        // before runProgram returned.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << c.args[1];
    }
}

// Without a display, play falls back to the terminal with one line saying so; asking for the window
// outright fails.
TEST_F(WindowTest, NoDisplayFallsBackToTheTerminal) {
    const char* display = std::getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is removed. An empty optional means it was not set at all, which differs from set
    // but empty.
    const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string content = widgetsContent().string(), prefs = (dir / "prefs.db").string();
    auto runPlay = [&](const char* front, std::ostringstream& o, std::ostringstream& e) {
        std::vector<const char*> argv = {"garagem", "play", "--content", content.c_str(), "--scene", "Widgets", "--prefs", prefs.c_str()};
        // A null front leaves the option out, so the program chooses for itself; "window" demands
        // the window. The same input and content serve both runs, which leaves that option as the
        // only difference.
        if (front) argv.insert(argv.end(), {"--front", front});
        std::istringstream in("quit\n");
        return app::runProgram(static_cast<int>(argv.size()), argv.data(), in, o, e);
    };
    std::ostringstream o1, e1, o2, e2;
    const int fallback = runPlay(nullptr, o1, e1);
    const int forced = runPlay("window", o2, e2);
    if (saved) setenv("DISPLAY", saved->c_str(), 1);

    EXPECT_EQ(fallback, 0);
    const std::string said = e1.str();
    EXPECT_THAT(said, HasSubstr("no display"));
    EXPECT_THAT(said, HasSubstr("playing in the terminal"));
    // One line break in the error output means exactly one line, so extra messages from a failed
    // attempt at the window would be noticed.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(o1.str(), HasSubstr("controls:"));
    EXPECT_THAT(o1.str(), HasSubstr("bye"));
    EXPECT_EQ(forced, 1);
    EXPECT_THAT(e2.str(), HasSubstr("cannot open the window"));
}

}  // namespace

// The mean colour of a picture, 0..255 a channel.
eng::Vec3 meanColour(const app::Picture& p) {
    eng::Vec3 sum(0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto px = p.at(x, y);
            sum += eng::Vec3(px.r, px.g, px.b);
        }
    return sum / static_cast<float>(p.width * p.height);
}

TEST_F(WindowTest, NightDarkensTheTownAndAColourFilterTintsThePicture) {
    open({}, "Cidade");
    // One script takes all three pictures. DiaNoite is called a second time to go back to day, so
    // the filtered picture is compared with the plain one in the same light.
    const std::filesystem::path day = dir / "day.png", night = dir / "night.png", warm = dir / "warm.png";
    const std::filesystem::path script = dir / "clima.garagem";
    // Past the start's fade; the seventh filter is the warm one.
    std::ofstream(script) << "wait 3.5\nscreenshot " << day.string() << "\ncall ClimaController.DiaNoite\nframes 1\nscreenshot "
                          << night.string() << "\ncall ClimaController.DiaNoite\n"
                          << "call ClimaController.MudarFiltro\ncall ClimaController.MudarFiltro\ncall ClimaController.MudarFiltro\n"
                          << "call ClimaController.MudarFiltro\ncall ClimaController.MudarFiltro\ncall ClimaController.MudarFiltro\n"
                          << "call ClimaController.MudarFiltro\nframes 1\nscreenshot " << warm.string() << "\n";
    ASSERT_EQ(window->runScript(script, out, err), 0) << err.str();
    app::Picture a, b, c;
    std::string error;
    ASSERT_TRUE(app::Picture::readPng(day, a, error)) << error;
    ASSERT_TRUE(app::Picture::readPng(night, b, error)) << error;
    ASSERT_TRUE(app::Picture::readPng(warm, c, error)) << error;
    const eng::Vec3 d = meanColour(a), n = meanColour(b), w = meanColour(c);
    // The three channel means are added up, and night has to stay below 60 percent of the day's
    // total.
    EXPECT_LT(n.x + n.y + n.z, 0.6f * (d.x + d.y + d.z)) << "night is darker";
    // Compares blue relative to red, so a picture that is merely darker does not pass. From an
    // even grey, (90, 80, 70) has a ratio of 0.78 and passes, while (50, 50, 50) keeps a ratio of
    // 1 and fails.
    EXPECT_LT(w.z / w.x, 0.8f * d.z / d.x) << "the warm filter takes blue out of the picture";
}
