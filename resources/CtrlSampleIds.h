// Resource ids of the bound-control sample: one dialog with one control of each kind, on
// which the bound controls are exercised. Templates 890-899, controls 1960-1999.
#pragma once

#define IDD_CTRL_SAMPLE 890

#define IDC_CS_LABEL 1960
#define IDC_CS_VALUE 1961
#define IDC_CS_VALUE_SPIN 1962
#define IDC_CS_NAME 1963
#define IDC_CS_TEXT 1964
#define IDC_CS_COMBO 1965
#define IDC_CS_CHECK 1966
#define IDC_CS_SLIDER 1967
#define IDC_CS_SLIDER_EDIT 1968
#define IDC_CS_SCROLL 1969
#define IDC_CS_PICTURE 1970
#define IDC_CS_BUTTON 1971
