#pragma once
// Puts a screen's part sliders on the stored values of the current car and trailer, so that a panel
// opens on what the vehicle has. Each flag switches one group of sliders on; a slider whose value
// changes fires its handlers as a player's move would (they apply the part and store it again).
//
// While the suspension sliders (the car's and the trailer's) are set, the air-suspension hiss is
// switched off, so a refresh makes no sound. Without a hiss source of its own the screen uses the scene's (SuspensaoAr).
//
// Car values are read under the current car's number, trailer values under the current trailer's;
// a group whose vehicle is not in the scene is left alone.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class AtualizarSlidesCarro : public eng::Component {
    ENG_COMPONENT(AtualizarSlidesCarro, eng::Component)

    struct Suspencao {
        eng::Ref<eng::AudioSource> audioSourceSuspensaoAr;
        eng::Ref<eng::Slider> suspFrente, suspTras;
        static void reflect(eng::RecordBuilder<Suspencao>& r);
    };
    struct Cambagem {
        eng::Ref<eng::Slider> cambagemFrente, cambagemTras;
        static void reflect(eng::RecordBuilder<Cambagem>& r);
    };
    struct TamanhoAroCarro {
        eng::Ref<eng::Slider> tamanhoAroCarro;
        static void reflect(eng::RecordBuilder<TamanhoAroCarro>& r);
    };
    struct PosRodaCarro {
        eng::Ref<eng::Slider> rodaFrente, rodaTras;
        static void reflect(eng::RecordBuilder<PosRodaCarro>& r);
    };
    struct TalaRoda {
        eng::Ref<eng::Slider> talaRoda;
        static void reflect(eng::RecordBuilder<TalaRoda>& r);
    };
    struct CarretinhaItens {
        eng::Ref<eng::Slider> suspencaoCarretinha, tamanhoAroCarretinha, talaRodaCarretinha;
        static void reflect(eng::RecordBuilder<CarretinhaItens>& r);
    };

    bool suspencao_bool = false;
    bool cambagem_bool = false;
    bool tamanhoAroCarro_bool = false;
    bool posRoda = false;  // the wheel offsets and the car's rim width
    bool suspencaoCarretinha_bool = false;
    bool tamAroCarretinha_bool = false;
    bool talaRodaCarretinha = false;

    Suspencao suspencao;
    Cambagem cambagem;
    TamanhoAroCarro tamanhoAroCarro;
    PosRodaCarro posRodaCarro;
    TalaRoda talaRoda;
    CarretinhaItens carretinha;

    // Bound to the opening of the screen.
    void AtualizarSlides();

private:
    void slidesCarro();
    void slidesCarretinha();
    // Runs `mover` with the hiss source switched off (the trailer's suspension hisses too).
    template <class F>
    void semChiado(F&& mover);
};
