/*
 * Builds a workshop from JSON and brings it up together with a car, so that interface tests have
 * one scene to work on. oficina() makes the child objects and ties each to a field of the workshop
 * component by its object name. montar() then instantiates that JSON and a car, makes the car the
 * active vehicle and runs a frame. The pointers it fills are what the small helpers read, so a
 * test has to call montar() before any of them.
 */
#pragma once
// The car fixture's scene with the workshop object around it: its stand and trailer mark, the fade,
// the camera and boot sliders, the panel buttons, the drive label, the skin and unlock buttons and
// the turbo objects.
#include "vehicle/TrailerFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "workshop_ui/Oficina.h"

namespace oficinafix {

using carfix::json;
using carfix::objeto;

inline json oficina() {
    json filhos = json::array();
    json campos = json::object();
    // The name is read before the move, which leaves `o` unspecified. Field and object names may
    // differ: the field "slideAbrirPortaMala" gets the value "PortaMala".
    auto add = [&](const char* campo, json o) {
        campos[campo] = o["name"];
        filhos.push_back(std::move(o));
    };
    json pos = objeto("PosCarro");
    pos["position"] = {40, 0.5, 12};
    pos["rotation"] = {0, 90, 0};
    add("PosCarroOficina", pos);
    json posT = objeto("PosCarretinha");
    posT["position"] = {46, 0.5, 12};
    posT["rotation"] = {0, 180, 0};
    add("PosCarretinhaOficinaCarro", posT);
    json fade = objeto("Fade");
    fade["active"] = false;
    add("fade", fade);
    add("fovCamOficina", objeto("FovCam", {{{"type", "Slider"}, {"fields", {{"minValue", 10}, {"maxValue", 60}}}}}));
    add("slideAbrirPortaMala", objeto("PortaMala", {{{"type", "Slider"}}}));
    for (const char* b : {"bntSom", "bntPintarLedSom", "bntPintarNeonCarro", "bntForroPortasTras", "bntPintarSom", "bntCorCaixa",
                          "bntCorCorneta", "bntCorTwister", "bntCorAltoFalante"})
        add(b, objeto(b, {{{"type", "Button"}}}));
    add("tipoTracao", objeto("TipoTracao", {{{"type", "Text"}}}));
    for (const char* o : {"skin0", "skin1", "skin2", "bntLiberarSkin", "bntLiberarTurbo", "painelInstalarTurbo"}) {
        json x = objeto(o);
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses. Of the six objects, bntLiberarTurbo alone starts active.
        x["active"] = std::string(o) == "bntLiberarTurbo";
        add(o, x);
    }
    return objeto("Oficina", {{{"type", "Oficina"}, {"fields", campos}}}, filhos);
}

struct Ambiente : trailerfix::Ambiente {
    Carro* car = nullptr;
    Oficina* of = nullptr;
    pkg::CarController* cc = nullptr;
    pkg::DrivingCamera* cam = nullptr;

    // The scene, the workshop and a car (with a hitch point), all started.
    void montar(carfix::Opcoes o = {}) {
        // The scene comes first: the vehicle manager and the driving camera used below are looked
        // up, not created here.
        montarCena();
        of = eng::InstantiateJson(oficina())->GetComponent<Oficina>();
        car = eng::InstantiateJson(trailerfix::carroComEngate(o))->GetComponent<Carro>();
        cc = car->GetComponent<pkg::CarController>();
        cam = eng::FindObjectOfType<pkg::DrivingCamera>();
        pkg::VehicleSceneManager::Instance()->activePlayerVehicle = cc;
        frame();
    }
    // Takes the object's name, not the field's: "PortaMala", not "slideAbrirPortaMala". The result
    // of Find is dereferenced unchecked, so the name has to exist.
    eng::GameObject* objetoOficina(const char* nome) const { return &of->transform().Find(nome)->gameObject(); }
    SaveController& save() const { return *SaveController::Instance(); }
    int id() const { return car->carro.idCarro; }
};

}  // namespace oficinafix
