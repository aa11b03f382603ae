#include "app/LanguageStandIns.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/Principalform.h"
#include "core/Unitgeneral.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Pager.h"
#include "platform/ui/Timer.h"

std::string TraducirProvisional(const std::string& clave) {
    static const std::map<std::string, std::string> textos = {
        {"fecha_semana", "Week"},
        {"fecha_mes", "Month"},
        {"fecha_ano", "Year"},
        {"general_total", "Total"},
        {"general_no_comprobado", "Not checked"},
        {"general_comprobar", "Check"},
        {"general_bienvenido", "Welcome"},
        {"sincronizar_desea_antes_de_irse", "Do you want to synchronise before leaving?"},
    };
    std::string k = clave;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto it = textos.find(k);
    return it == textos.end() ? "???" : it->second;
}

std::string TMainForm::CargarIdiomaProvisional(platform::TLiteQuery*, const std::string&) { return "ingles"; }

void TMainForm::AplicarTextosIdiomaProvisional() {}

void TMainForm::ComprobarIdiomaInicialProvisional(platform::TLiteQuery* query) {
    try {
        LimpiarSQL(query);
        query->SQL.Add("SELECT op_dato1_str FROM OPCIONS WHERE op_tipus='WIN_LLENGUATGE'");
        const bool hay = AbrirConsulta(query, 666, true).empty() && !query->Eof();
        if (!hay) {
            for (int i = 0; i < PagerPrincipal->PageCount(); ++i) PagerPrincipal->Page(i)->SetTabVisible(false);
            PagerPrincipal->SetActivePage(PaginaEscogerLenguaje);
            for (auto& item : AdvPreviewMenu1->MenuItems) item.Visible = false;
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetInterval(180000);
        } else {
            auto& items = AdvPreviewMenu1->MenuItems;
            if (items.size() > 2) {
                items[0].Visible = true;
                items[1].Visible = false;
                items[2].Visible = true;
            }
            if (!TimerIniciaServicio->Enabled()) TimerIniciaServicio->SetEnabled(true);
        }
        CerrarConsulta(query);
    } catch (const std::exception& e) {
        GuardarError("192", e.what(), query, VersionTexto());
    }
}
