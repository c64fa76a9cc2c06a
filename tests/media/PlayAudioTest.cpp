// The music-player panel with the browser window and the importer: what each button does to the
// source and its toggle, picking files (good, compressed, hostile), and the window's own behaviour.
#include "MediaFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "media/PlayAudio.h"
#include "packages/file_browser/FileBrowser.h"

#include <gtest/gtest.h>

using eng::json;

namespace {

// The members build in declaration order, and music needs folder.dir, so folder has to stay above
// it. The variable points the device's music folder at the scratch folder, which is where the
// window is later expected to open.
struct PlayAudioTest : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture log;
    mediatest::ScratchFolder folder;
    mediatest::EnvVar music{"XDG_MUSIC_DIR", folder.dir.string()};
    PlayAudio* panel = nullptr;
    eng::Text* label = nullptr;

    // The label is made before the panel so that it can be assigned to playerText by hand. One
    // step then runs before any test body, and source() dereferences the panel's _source from
    // there on.
    PlayAudioTest() {
        eng::log::setEcho(false);
        eng::GameObject* labelObject = eng::InstantiateJson({{"name", "Rotulo"}, {"components", {{{"type", "Text"}}}}});
        label = labelObject->GetComponent<eng::Text>();
        eng::GameObject* go = eng::InstantiateJson(
            {{"name", "Musica"},
             {"components",
              {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"loop", true}}}},
               {{"type", "PlayAudio"}, {"fields", {{"fileBrowser", "UI/FileBrowser"}}}}}}});
        panel = go->GetComponent<PlayAudio>();
        panel->playerText = label;
        engine.step(1.0f / 60);
    }
    eng::AudioSource& source() { return *panel->_source; }
    pkg::FileBrowser* browser() { return eng::FindObjectOfType<pkg::FileBrowser>(); }
    // Goes through the real window: open it, pick, then step once so that the window can go before
    // the next pick. The ASSERT lines leave only this helper when they fail; the calling test
    // carries on.
    void pick(const std::filesystem::path& file) {
        panel->OpenFileBrowser();
        ASSERT_NE(browser(), nullptr);
        std::string why;
        ASSERT_TRUE(browser()->Pick(file, why)) << why;
        engine.step(1.0f / 60);
    }
};

TEST_F(PlayAudioTest, PickingPlaysAndTheButtonsFollowTheirToggle) {
    pick(folder.wav("cancao.wav"));
    EXPECT_EQ(label->text(), "cancao.wav");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FALSE(panel->tocando) << "a pick leaves the toggle alone";
    // Half a second of play moves the position off zero. Without it, the later check that the
    // first press starts at 0.0 would also hold for a press that merely left the song running.
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);

    enum Op { Play, Pause, Stop };
    // The rows are one continuous session, so each depends on the state left by the row above and
    // cannot be reordered alone. Play flips tocando and acts on the new value: true plays or
    // resumes, false pauses. Pause and Stop leave tocando as it is, which is how the toggle and
    // the source drift apart: after the sixth row the source is paused with tocando still true, so
    // the next Play only flips it to false.
    struct Step {
        Op op;
        bool playing, paused, tocando;
        const char* what;
    } steps[] = {
        {Play, true, false, true, "the first press after a pick starts the song again"},
        {Play, false, true, false, "the next press pauses"},
        {Pause, false, true, false, "pause on a paused source does nothing"},
        {Stop, false, true, false, "stop after pause does nothing"},
        {Play, true, false, true, "a paused source resumes"},
        {Pause, false, true, true, "pause keeps the toggle"},
        {Play, false, true, false, "the toggle said pause: nothing is playing, so nothing changes"},
        {Play, true, false, true, "resumes"},
        {Stop, false, false, true, "stop ends a playing source"},
        {Play, false, false, false, "the toggle said pause: a stopped source stays stopped"},
        {Play, true, false, true, "starts again"},
    };
    for (const Step& s : steps) {
        // Read before the press, so that the resume row can compare the position on both sides of
        // it.
        const float before = source().time;
        switch (s.op) {
            case Play: panel->Play(); break;
            case Pause: panel->Pause(); break;
            case Stop: panel->Stop(); break;
        }
        EXPECT_EQ(source().isPlaying(), s.playing) << s.what;
        EXPECT_EQ(source().isPaused(), s.paused) << s.what;
        EXPECT_EQ(panel->tocando, s.tocando) << s.what;
        // The row is recognised by its address, which works because the loop takes steps by
        // reference; a copy would match no row.
        if (&s == &steps[0]) {
            EXPECT_EQ(source().time, 0.0f) << "from its beginning";
        }
        if (&s == &steps[4]) {
            EXPECT_EQ(source().time, before) << "where it was";
        }
        // Six frames, a tenth of a second, let the source advance between presses, so a resume and
        // a restart give different positions.
        for (int i = 0; i < 6; ++i) engine.step(1.0f / 60);
    }
}

// The flip of tocando does not depend on there being a clip, so two presses bring it back to false
// with nothing played.
TEST_F(PlayAudioTest, PlayWithoutAClipShowsADashAndStillToggles) {
    panel->Play();
    EXPECT_EQ(label->text(), "-");
    EXPECT_TRUE(panel->tocando);
    panel->Play();
    EXPECT_FALSE(panel->tocando);
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(PlayAudioTest, AFileThatCannotBeReadShowsADashAndTheOldSongPlaysOn) {
    pick(folder.wav("boa.wav"));
    // The address is kept, not the name: a refused file must leave the very same clip object on
    // the source.
    const eng::AudioClip* old = source().clip;
    for (const auto& bad : {folder.file("compressed.wav", mediatest::compressedWav()), folder.file("hostil.mp3", "RIFF\x01\x00\x00\x00WAVEjunk"),
                            folder.file("lixo.ogg", std::string(500, '\x7f'))}) {
        pick(bad);
        EXPECT_EQ(label->text(), "-") << bad;
        EXPECT_EQ(source().clip, old);
        EXPECT_TRUE(source().isPlaying());
        EXPECT_TRUE(log.contains(bad.filename().string()));
    }
    // The bytes of boa.wav are copied under an .mp3 name. The label shows the full file name,
    // while the clip is named by the stem, "riff".
    pick(folder.file("riff.mp3", [&] {
        std::ifstream in(folder.dir / "boa.wav", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }()));
    EXPECT_EQ(label->text(), "riff.mp3") << "WAV content is read as WAV whatever the name";
    EXPECT_EQ(source().clip->name(), "riff");
}

TEST_F(PlayAudioTest, OneWindowAtATimeWhichStartsInTheMusicFolderAndClosesOnConfirm) {
    panel->OpenFileBrowser();
    // The second call must find the first window still open and add none.
    panel->OpenFileBrowser();
    EXPECT_EQ(eng::FindObjectsOfType<pkg::FileBrowser>().size(), 1u);
    pkg::FileBrowser* b = browser();
    EXPECT_EQ(b->caption, "Audio file browser...");
    // The scratch path is made canonical first, since a temporary folder reached through a
    // symbolic link would otherwise differ as text from the same folder in resolved form.
    EXPECT_EQ(std::filesystem::path(b->currentFolder), std::filesystem::weakly_canonical(folder.dir))
        << "the device's folder does not exist here";
    EXPECT_TRUE(log.contains("does not exist"));
    b->Dismiss();
    // The window's end is checked after a step; by then the panel's browserInstance must also read
    // as empty, or no new window could be opened.
    engine.step(1.0f / 60);
    EXPECT_EQ(browser(), nullptr);
    EXPECT_FALSE(panel->browserInstance);
    panel->OpenFileBrowser();
    EXPECT_NE(browser(), nullptr) << "a new window once the last one closed";
}

// Three rules show in the first listing: the extension matches in any case (b.WAV), names starting
// with a dot are left out, and files outside the current filter (c.mp3) are too.
TEST_F(PlayAudioTest, TheWindowListsFoldersThenFilesOfTheFilterAndWalksTheFolders) {
    folder.wav("b.WAV");
    folder.wav("a.wav");
    folder.file("c.mp3", "x");
    folder.file(".oculto.wav", "x");
    folder.wav("Sub/d.wav");
    panel->OpenFileBrowser();
    pkg::FileBrowser* b = browser();
    EXPECT_EQ(b->entries, (std::vector<std::string>{"Sub/", "a.wav", "b.WAV"}));
    EXPECT_NE(eng::FindGameObject("FileBrowser/Janela/Lista/a.wav"), nullptr) << "each entry is an object named after it";
    b->NextFilter();
    EXPECT_EQ(b->entries, (std::vector<std::string>{"Sub/", "c.mp3"}));
    b->SetFilters({".wav", ".mp3", ".ogg"}, 0);
    // Folder entries carry a trailing slash, and the same text is passed back to OpenEntry to
    // enter them.
    b->OpenEntry("Sub/");
    EXPECT_EQ(b->entries, (std::vector<std::string>{"d.wav"}));
    b->OpenEntry("d.wav");
    EXPECT_EQ(b->selectedFile, "d.wav");
    // Going up drops the selection, so the Confirm below has no file and must leave the window
    // open.
    b->Up();
    EXPECT_EQ(b->selectedFile, "");
    EXPECT_EQ(b->entries.front(), "Sub/");
    b->Confirm();
    EXPECT_NE(browser(), nullptr) << "confirm needs a file";
}

TEST_F(PlayAudioTest, APanelDestroyedWhileItsWindowIsOpenGetsNoCall) {
    const auto file = folder.wav("tarde.wav");
    panel->OpenFileBrowser();
    // The window is fetched before the panel is destroyed, because the test goes on to use it
    // alone. Pick still succeeds, as the file itself is good.
    pkg::FileBrowser* b = browser();
    eng::Destroy(&panel->gameObject());
    std::string why;
    EXPECT_TRUE(b->Pick(file, why));
    engine.step(1.0f / 60);
    EXPECT_EQ(label->text(), "") << "nobody was called";
    EXPECT_EQ(browser(), nullptr) << "the window closed all the same";
}

}  // namespace
