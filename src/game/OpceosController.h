#pragma once
// The options screen, in the menu and in the driving scene (`gameplay`): control type, accelerator,
// driving behaviour, gearbox, quality, resolution, frame-rate display, realistic speakers and mirrors,
// and the engine-sound volume. Each control's change list is bound in the scene to one handler below,
// which applies the option at once and stores it (SaveController and the plain keys of this screen).
// Options that act on the running car or camera act only in the driving scene.
//
// On creation the screen learns the native screen size: on the first run it records the display's
// own size and stores it; later it reads the stored size back (a stored size no screen can have is
// logged and recorded again). On its first frame it puts every
// control to its stored value; a control that changes raises its change list, so the handlers apply
// the stored settings again. Stored values outside their tables leave the control as the scene set
// it. The driving behaviour is not stored: every options screen starts on the simulator preset.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <array>

class OpceosController : public eng::Component {
    ENG_COMPONENT(OpceosController, eng::Component)

    struct InterfaceOp {
        eng::Ref<eng::Text> fpsText;
        eng::Ref<eng::Toggle> fps;
        eng::Ref<eng::Image> fundoFps;  // the frame-rate text's background
        static void reflect(eng::RecordBuilder<InterfaceOp>& r);
    };

    struct Controles {
        eng::Ref<eng::GameObject> marchaUp, marchaDown;  // the gear buttons of the driving controls
        eng::Ref<eng::Toggle> cambioManual;
        eng::Ref<eng::GameObject> GoAceleradorNormal, GoAceleradorSlider;  // the throttle pedal and slider
        eng::Ref<eng::Toggle> aceleradorNormal, aceleradorSlide;
        eng::Ref<eng::Toggle> simulador, drift;
        eng::Ref<eng::Image> imagemControles;  // shows the current control type's picture
        const eng::Sprite* setas = nullptr;
        const eng::Sprite* volante = nullptr;
        const eng::Sprite* acelerometro = nullptr;
        const eng::Sprite* joystick = nullptr;
        static void reflect(eng::RecordBuilder<Controles>& r);
    };

    struct ResolucaoGame {
        int resolucaoSelecionado = 0;
        eng::Ref<eng::Toggle> toggle360, toggle480, toggle720, toggle1080;
        static void reflect(eng::RecordBuilder<ResolucaoGame>& r);
    };

    struct QualidadeGame {
        int qualidadeSelecionado = 0;
        eng::Ref<eng::Toggle> baixa, media, alta, ultra;
        static void reflect(eng::RecordBuilder<QualidadeGame>& r);
    };

    struct OpCarro {
        eng::Ref<eng::Toggle> altoFalanteRealista, retrovisoresRealistas;
        eng::Ref<eng::Slider> slideVolumeRoncoCarro;
        static void reflect(eng::RecordBuilder<OpCarro>& r);
    };

    bool gameplay = false;
    InterfaceOp interfaceOp;
    Controles controles;
    ResolucaoGame resolucao;
    QualidadeGame qualidade;
    OpCarro opCarro;

    // Plain keys of this screen: the native size, recorded once.
    static constexpr const char* kChaveInitResolucao = "initResolucao";
    static constexpr const char* kChaveLargura = "Resolucao_Largura";
    static constexpr const char* kChaveAltura = "Resolucao_Altura";
    // Control types 0..3 and the share of the native size of resolutions 0..3.
    static constexpr int kTiposControle = 4;
    static constexpr std::array<int, 4> kPercentualResolucao{25, 50, 75, 100};

    int indiceControle() const { return indiceControle_; }
    int larguraNativa() const { return larguraNativa_; }
    int alturaNativa() const { return alturaNativa_; }

    void ProximoControle();
    void AnteriorControle();
    void SetAcelerador();
    void SetDirecao();
    void SetCambioManual();
    void SetQualidade();
    void SetResolucao();
    void SetShowFPS();
    void SetAltoFalanteRealista();
    void SetRetrovisoresRealista();
    void SetVolumeRoncoCarro();

    void Awake() override;
    void Start() override;

private:
    // Shows control type `tipo`'s picture and selects its input mode; other numbers change nothing.
    void AplicarControle(int tipo);
    // Re-fits the car's selected boot sound system, so its parts take the speaker option.
    static void ReaplicarSomPortaMala();

    int indiceControle_ = 0;
    int larguraNativa_ = 0, alturaNativa_ = 0;
};
