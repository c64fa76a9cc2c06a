// Rims, tyre sizes, wheel animator parameters and the drive type.
#include "CarFixture.h"

#include "engine/animation/Animator.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/vehicle/CarController.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

// Checks how the car's wheel setters reach the rim models, the wheel colliders, the animators and
// the store. The fixture builds the scene, creates the car and runs one frame, so each test starts
// from a car with its start-up values in place. A test then calls a setter and reads the result
// straight back. Further frames are run only where the result comes from an animator playing.
struct CarroRodas : ::testing::Test {
    Ambiente a;
    Carro* c = nullptr;
    CarroRodas() {
        a.montarCena();
        c = a.criar();
        a.frame();
    }
    std::vector<eng::Animator*> animators() const {
        return {c->rodas.flAnimator.get(), c->rodas.frAnimator.get(), c->rodas.rlAnimator.get(), c->rodas.rrAnimator.get()};
    }
};

TEST_F(CarroRodas, ATyreSizeOutsideTheTableKeepsTheLastSizeButIsStored) {
    c->MudarTamanhoRoda(10);
    EXPECT_FLOAT_EQ(modelo(c, 0)->transform().localScale().z, 1.3f);
    c->MudarTamanhoRoda(4);
    // Size 4 has just set scale 1.0 and radius 0.4015893. Since 13 is not in the table, both stay
    // while the store takes 13, so the stored number and the size shown can differ.
    c->MudarTamanhoRoda(13);
    EXPECT_EQ(a.prefs().GetInt("TamanhoRoda3_0", -1), 13);
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(modelo(c, r)->transform().localScale().x, 1.0f);
    for (auto* w : c->carro.controladorCarro->wheels()) EXPECT_FLOAT_EQ(w->radius(), 0.4015893f);
    EXPECT_FLOAT_EQ(c->rodas.tamanhoRodaColl, 0.4015893f);
}

TEST_F(CarroRodas, FrontAndRearOffsetsMoveOnlyTheirAxle) {
    c->PosicaoRodaCarroFrente(0.8f);
    EXPECT_FLOAT_EQ(c->rodas.flAnimator->GetFloat("fora"), 0.8f);
    EXPECT_FLOAT_EQ(c->rodas.frAnimator->GetFloat("fora"), 0.8f);
    // 0.2 is what start-up left on the rear wheels; the front setter must not touch it.
    EXPECT_FLOAT_EQ(c->rodas.rlAnimator->GetFloat("fora"), 0.2f);
    EXPECT_FLOAT_EQ(c->rodas.rrAnimator->GetFloat("fora"), 0.2f);
    c->PosicaoRodaCarroTras(-0.5f);  // passed as given: the sliders set the range
    EXPECT_FLOAT_EQ(c->rodas.rrAnimator->GetFloat("fora"), -0.5f);
    EXPECT_FLOAT_EQ(c->rodas.flAnimator->GetFloat("fora"), 0.8f);
    c->TamanhoAro(0.5f);
    c->TalaRoda(0.25f);
    for (auto* an : animators()) {
        EXPECT_FLOAT_EQ(an->GetFloat("aro"), 0.5f);
        EXPECT_FLOAT_EQ(an->GetFloat("tala"), 0.25f);
    }
}

TEST_F(CarroRodas, ANewRimIsTheOnlyOneShownAndTakesTheRimColourOnlyWhenAsked) {
    const eng::Color rim{0.1f, 0.9f, 0.1f, 1};
    c->rodas.corRoda = rim;
    c->MudarCorRoda();
    filho(modelo(c, 2), 4)->SetActive(false);  // the extra child keeps whatever state it has

    c->MudarRodaCarro(3);
    EXPECT_EQ(a.prefs().GetInt("roda_carro3_0", -1), 3);
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(filho(modelo(c, r), i)->activeSelf(), i == 3);
        // Child 4 was switched off on wheel 2 only, so a loop that ran one child too far would
        // fail here whether it hid or showed that child.
        EXPECT_EQ(filho(modelo(c, r), 4)->activeSelf(), r != 2);
        EXPECT_EQ(c->rodas.skineedMeshRendererRodas[static_cast<size_t>(r)].get(),
                  filho(modelo(c, r), 3)->GetComponent<eng::SkinnedMeshRenderer>());
    }
    const eng::Color own{0.2f, 0.2f, 0.2f, 1};
    EXPECT_EQ(c->rodas.skineedMeshRendererRodas[0]->material()->GetColor("_CorRoda"), own) << "not coloured yet";
    // Rim 1 was showing when the colour was first applied, and its material keeps it after the
    // change to rim 3.
    EXPECT_EQ(filho(modelo(c, 0), 1)->GetComponent<eng::SkinnedMeshRenderer>()->material()->GetColor("_CorRoda"), rim);

    c->rodas.corRoda_Glossiness = 0.4f;
    c->MudarCorRoda();
    for (const auto& r : c->rodas.skineedMeshRendererRodas) {
        EXPECT_EQ(r->material()->GetColor("_CorRoda"), rim);
        EXPECT_FLOAT_EQ(r->material()->GetFloat("_Brilho"), 0.4f);
    }
    EXPECT_EQ(c->rodas.vectorCorRoda, eng::Vec3(0.1f, 0.9f, 0.1f));

    eng::log::Capture log;
    c->MudarRodaCarro(7);  // no such rim: the standard one, logged
    EXPECT_EQ(c->rodas.rodaSelecionada, 1);
    // The replacement number is stored here, unlike a tyre size outside its table, which is stored
    // as given.
    EXPECT_EQ(a.prefs().GetInt("roda_carro3_0", -1), 1);
    EXPECT_TRUE(log.contains("rim 7 is outside 0..3"));
}

TEST_F(CarroRodas, DriveTypesOneToThreeSetTheControllerAndOthersOnlyStore) {
    // One car goes through the list, so the order matters: 0 follows 3 and must leave All in
    // place, and 7 follows 2 and must leave Rear.
    const std::pair<int, pkg::WheelDrive> casos[] = {
        {1, pkg::WheelDrive::Front}, {3, pkg::WheelDrive::All}, {0, pkg::WheelDrive::All}, {2, pkg::WheelDrive::Rear}, {7, pkg::WheelDrive::Rear}};
    for (auto [tracao, esperado] : casos) {
        c->MudarTracao(tracao);
        EXPECT_EQ(c->carro.controladorCarro->driveType, esperado) << tracao;
        EXPECT_EQ(a.prefs().GetInt("TracaoCarro3_0", -1), tracao);
        EXPECT_EQ(c->carro.numTracao, tracao);
    }
}

TEST_F(CarroRodas, StoppedWheelAnimatorsShowARimSizeOnlyOnceRunningAgain) {
    eng::GameObject* aro = filho(modelo(c, 0), 1);
    a.frame();
    const float antes = aro->transform().localScale().y;
    c->DesativarAnimatorRodas();
    c->TamanhoAro(1.0f);
    a.frame();
    EXPECT_FLOAT_EQ(aro->transform().localScale().y, antes);
    // The size given while the animators were stopped must not be lost: one frame after the
    // restart the rim has scale 1.3.
    c->AtivarAnimatorRodas();
    a.frame();
    EXPECT_FLOAT_EQ(aro->transform().localScale().y, 1.3f);
}

}  // namespace
