/*
 * Connects a file browser window to an audio source. OpenFileBrowser creates and sets up the
 * window, whose callback hands the chosen path to OnPathSelected, which imports the clip and
 * starts it. The button methods then act on that same source, looked up once in Start, and do
 * nothing to it when it is missing.
 */
#include "media/PlayAudio.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "packages/file_browser/AudioImporter.h"
#include "packages/file_browser/FileBrowser.h"

#include <filesystem>

ENG_REGISTER_COMPONENT(PlayAudio, "PlayAudio")

void PlayAudio::reflect(eng::ComponentBuilder<PlayAudio>& r) {
    r.field("fileBrowser", &PlayAudio::fileBrowser)
        .field("browserInstance", &PlayAudio::browserInstance)
        .field("captionIcon", &PlayAudio::captionIcon)
        .field("_source", &PlayAudio::_source)
        .field("playerText", &PlayAudio::playerText)
        .field("tocando", &PlayAudio::tocando);
    r.method("OpenFileBrowser", &PlayAudio::OpenFileBrowser)
        .method("Play", &PlayAudio::Play)
        .method("Pause", &PlayAudio::Pause)
        .method("Stop", &PlayAudio::Stop)
        .method("OnPathSelected", &PlayAudio::OnPathSelected);
}

// Replaces whatever the scene put in the field: the source has to sit on this component's own
// object.
void PlayAudio::Start() { _source = GetComponent<eng::AudioSource>(); }

void PlayAudio::mostrar(const std::string& texto) {
    if (auto* t = playerText.get()) t->setText(texto);
}

void PlayAudio::OpenFileBrowser() {
    if (browserInstance) return;  // one window at a time
    const eng::Template* janela = eng::Resources::Load(fileBrowser);
    if (!janela) return;
    eng::GameObject* go = eng::Instantiate(*janela);
    browserInstance = go;
    auto* browser = go ? go->GetComponent<pkg::FileBrowser>() : nullptr;
    if (!browser) {
        eng::log::error("{}: the template \"{}\" has no FileBrowser", gameObject().name(), fileBrowser);
        return;
    }
    pkg::FileBrowser::Settings s;
    // OnPathSelected passes the path on to the importer unchanged, which is why the window is
    // asked for full paths below.
    s.onSelected = pkg::FileBrowser::Callback::bind(*this, &PlayAudio::OnPathSelected);
    s.startFolder = kPastaInicial;
    s.fullPath = true;
    s.selectionMode = "F";
    s.saveMode = false;
    s.lockedFolder = "";
    s.defaultSelection = "";
    s.thumbnails = false;
    browser->SetSettings(std::move(s));
    browser->SetCaption("Audio file browser...");
    browser->SetCaptionIcon(captionIcon);
    browser->SetFilters({".wav", ".mp3", ".ogg"}, 0);
}

void PlayAudio::OnPathSelected(std::string path) {
    // Shows the name without its folders, so "Music/a.mp3" appears as "a.mp3". A failed import or
    // a missing source replaces it with "-" further down.
    mostrar(std::filesystem::path(path).filename().string());
    const eng::AudioClip* clip = pkg::AudioImporter::Import(path);
    eng::AudioSource* source = _source.get();
    // Leaving here keeps the old clip on the source, so a failed pick does not interrupt a song
    // that is playing.
    if (!clip || !source) {
        mostrar("-");
        return;
    }
    // A new song starts from its beginning, whatever the old one was doing.
    source->Stop();
    source->clip = clip;
    source->Play();
}

void PlayAudio::Play() {
    eng::AudioSource* source = _source.get();
    // The branch follows tocando and not the state of the source. Pause and Stop leave tocando
    // alone, so they do not change which branch the next press takes.
    if (tocando) {
        if (source && source->isPlaying()) source->Pause();
    } else if (source && source->clip) {
        source->Play();
    } else {
        mostrar("-");
    }
    tocando = !tocando;
}

void PlayAudio::Pause() {
    if (auto* source = _source.get(); source && source->isPlaying()) source->Pause();
}

void PlayAudio::Stop() {
    if (auto* source = _source.get(); source && source->isPlaying()) source->Stop();
}
