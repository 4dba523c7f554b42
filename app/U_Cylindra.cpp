#include "U_Cylindra.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Cylindra");
  resize(744, 507);
}

namespace U_Cylindra {
void Initialization() {}
void Finalization() {}
}  // namespace U_Cylindra
