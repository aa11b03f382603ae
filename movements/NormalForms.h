// A file name in the other Unicode normal form: a name we hold composed may
// lie on disk decomposed, as other systems write them, and the reverse. The
// file store and the shell's "open" try it once when the first form fails.
#pragma once
#include <QString>
#include <string>

inline std::string OtraFormaNormal(const std::string& ruta) {
    const QString texto = QString::fromStdString(ruta);
    const QString compuesto = texto.normalized(QString::NormalizationForm_C);
    return (compuesto == texto ? texto.normalized(QString::NormalizationForm_D) : compuesto).toStdString();
}
