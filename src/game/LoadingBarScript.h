#pragma once
// The loading screen: changes scene behind a loading panel with a progress bar and a percentage, after
// hiding the banner and showing an interstitial advert. The menu uses it to start the driving scene
// and the driving scene to go back to the menu; both operations do the same, with `LoadingSceneName`.
//
// The scene loads asynchronously and replaces the current one (and this component) when it is ready.
// Until then, every frame the bar is filled to the load's progress over 0.9 (clamped to 0..1) and the
// text shows that share as a whole percentage, ties to the even number. A load that fails (the engine
// logs why) puts the panel away again, so the player keeps the scene they were in.
#include "engine/core/Component.h"

#include <string>

namespace eng {
class Image;
class Routine;
class Slider;
class Text;
}  // namespace eng

class LoadingBarScript : public eng::Component {
    ENG_COMPONENT(LoadingBarScript, eng::Component)

    std::string LoadingSceneName;
    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::Slider> sliderBar;
    eng::Ref<eng::Image> loadingBar;
    eng::Ref<eng::GameObject> panelLoading;

    void MudarCena();
    void IrMenu();

    void Start() override;

    // The bar's share for a load progress, and the text for that share ("50%").
    static float Progresso(float progressoCarga);
    static std::string TextoPorcentagem(float progresso);

private:
    eng::Routine Carregar(std::string cena);
};
