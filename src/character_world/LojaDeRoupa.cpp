/*
 * Links the shop's buttons to the current character, which it looks up anew for each action. Picks
 * are forwarded to PersonagemController, which applies and stores them. Entering and leaving form
 * a pair: the first remembers the movement it switched off, and the second switches that same one
 * on again.
 */
#include "character_world/LojaDeRoupa.h"

#include "ads_links/AnunciosController.h"
#include "character_world/Character.h"
#include "character_world/PersonagemController.h"
#include "engine/ui/Image.h"

ENG_REGISTER_COMPONENT(LojaDeRoupa, "LojaDeRoupa")

void LojaDeRoupa::reflect(eng::ComponentBuilder<LojaDeRoupa>& r) {
    r.field("leoLook0", &LojaDeRoupa::leoLook0)
        .field("leoLook1", &LojaDeRoupa::leoLook1)
        .field("leticiaLook0", &LojaDeRoupa::leticiaLook0)
        .field("leticiaLook1", &LojaDeRoupa::leticiaLook1)
        .field("bntEstilo0", &LojaDeRoupa::bntEstilo0)
        .field("bntEstilo1", &LojaDeRoupa::bntEstilo1);
    r.method("EscolherEstiloSkin", &LojaDeRoupa::EscolherEstiloSkin)
        .method("EscolherRoupaPersonagem", &LojaDeRoupa::EscolherRoupaPersonagem)
        .method("EntrarLojaRoupa", &LojaDeRoupa::EntrarLojaRoupa)
        .method("SairLojaRoupa", &LojaDeRoupa::SairLojaRoupa);
}

namespace {

void mostrarLook(eng::Button* bnt, const eng::Sprite* look) {
    if (!bnt) return;
    if (auto* img = bnt->gameObject().GetComponent<eng::Image>()) img->setSprite(look);
}

}  // namespace

void LojaDeRoupa::OnEnable() {
    const PersonagemController* p = PersonagemController::Instance();
    if (!p) return;
    // Number 0 selects the leo pictures; every other number selects the leticia ones.
    const bool leticia = p->idPlayer != 0;
    mostrarLook(bntEstilo0.get(), leticia ? leticiaLook0 : leoLook0);
    mostrarLook(bntEstilo1.get(), leticia ? leticiaLook1 : leoLook1);
}

void LojaDeRoupa::EscolherEstiloSkin(int skin) {
    if (PersonagemController* p = PersonagemController::Instance()) p->TrocarSkinPersonagem(skin);
}

void LojaDeRoupa::EscolherRoupaPersonagem(int roupa) {
    if (PersonagemController* p = PersonagemController::Instance()) p->TrocarRoupaPersonagem(roupa);
}

void LojaDeRoupa::EntrarLojaRoupa() {
    if (auto* ads = AnunciosController::Instance()) ads->HideBanner();
    // Keys or a held stick would otherwise walk the character away from the shop with its screen open.
    const PersonagemController* p = PersonagemController::Instance();
    TrqCharacter::Character* movimento = p ? p->personagem.playerCharacter.get() : nullptr;
    // Only running movement is stopped and remembered. Movement that was already off stays off
    // after leaving, and a second entry finds it disabled and keeps the reference from the first.
    if (movimento && movimento->enabled()) {
        movimento->setEnabled(false);
        movimentoParado = movimento;
    }
}

void LojaDeRoupa::SairLojaRoupa() {
    if (auto* ads = AnunciosController::Instance()) ads->ShowBanner();
    // Uses the remembered component, not the current character's, so the one that was stopped is
    // the one restarted even if the character was replaced meanwhile.
    if (TrqCharacter::Character* movimento = movimentoParado.get()) movimento->setEnabled(true);
    // Without the reset, a later exit could switch on movement that something else had turned off.
    movimentoParado.reset();
}
