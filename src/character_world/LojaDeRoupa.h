#pragma once
// The clothing shop screen of the driving scene, reached on foot. The player picks the character's
// style (its body skin) and clothing; each pick is applied and stored at once through the character,
// and every style keeps the clothing last picked for it. The banner advert is hidden while the shop is
// open, and the character stands still (its movement is switched off, as it was, until the player
// leaves). Each time the screen opens the two style buttons show the looks of the current character.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace TrqCharacter {
class Character;
}

class LojaDeRoupa : public eng::Component {
    ENG_COMPONENT(LojaDeRoupa, eng::Component)

    const eng::Sprite* leoLook0 = nullptr;  // the two style buttons' pictures for character 0
    const eng::Sprite* leoLook1 = nullptr;
    const eng::Sprite* leticiaLook0 = nullptr;  // and for character 1
    const eng::Sprite* leticiaLook1 = nullptr;
    eng::Ref<eng::Button> bntEstilo0, bntEstilo1;

    void EscolherEstiloSkin(int skin);
    void EscolherRoupaPersonagem(int roupa);
    void EntrarLojaRoupa();
    void SairLojaRoupa();

    void OnEnable() override;

private:
    eng::Ref<TrqCharacter::Character> movimentoParado;  // the character movement the shop switched off
};
