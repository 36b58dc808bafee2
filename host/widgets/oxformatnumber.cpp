// The host's one number format for sliders and value columns.
#include "oxformatnumber.h"

#include <QLocale>

#include <cmath>

int oxDecimalsForSensitivity(double sensitivity)
{
    if (!(sensitivity > 0.0) || !std::isfinite(sensitivity))
        return 2;
    // The tolerance absorbs the single precision a float slider's step arrives in
    // (0.01f lies just below 0.01).
    return qBound(0, int(std::ceil(-std::log10(sensitivity) - 1e-6)), 6);
}

QString oxFormatNumber(double value, double sensitivity, bool singlePrecision)
{
    if (!std::isfinite(value))
        return QLocale().toString(value);
    if (value == 0.0)
        value = 0.0;  // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    auto same = [singlePrecision](double a, double b) {
        return singlePrecision ? float(a) == float(b) : a == b;
    };

    const int decimals = oxDecimalsForSensitivity(sensitivity);
    for (int k = 0; k < decimals; ++k) {
        const QString text = locale.toString(value, 'f', k);
        if (same(locale.toDouble(text), value))
            return text;
    }
    const QString text = locale.toString(value, 'f', decimals);
    if (locale.toDouble(text) != 0.0)
        return text;
    // Only the step's digits would say "0" (or "-0"): the value's own shortest text.
    for (int digits = 1; digits < 17; ++digits) {
        const QString shortest = locale.toString(value, 'g', digits);
        if (same(locale.toDouble(shortest), value))
            return shortest;
    }
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}
