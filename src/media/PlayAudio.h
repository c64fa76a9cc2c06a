#pragma once
// The music-player panel: a button opens the file browser on the device's files, the picked file
// (WAV, MP3 or OGG) plays on the audio source of the panel's object, and further buttons toggle play
// and pause, pause and stop. A label shows the picked file's name, or "-" when it could not be read.
//
// `tocando` is the play button's toggle: true means its next press pauses. Picking a file starts it
// without changing `tocando`, so the next press of the play button starts the song again from its
// beginning. The import is synchronous: the frame that gets the pick waits for the whole file.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>

class PlayAudio : public eng::Component {
    ENG_COMPONENT(PlayAudio, eng::Component)

    std::string fileBrowser;  // resource path of the browser window's template
    eng::Ref<eng::GameObject> browserInstance;
    const eng::Sprite* captionIcon = nullptr;
    eng::Ref<eng::AudioSource> _source;
    eng::Ref<eng::Text> playerText;
    bool tocando = false;

    static constexpr const char* kPastaInicial = "/storage/emulated/0/";

    void OpenFileBrowser();
    void Play();
    void Pause();
    void Stop();
    void OnPathSelected(std::string path);

    void Start() override;

private:
    void mostrar(const std::string& texto);
};
