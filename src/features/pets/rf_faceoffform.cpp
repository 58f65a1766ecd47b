#include "features/pets/rf_faceoffform.h"

Trf_FaceOffForm* FaceOffForm = nullptr;
