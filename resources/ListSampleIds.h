// Resource ids of the list samples: the dialogs on which the list control and the list
// instances are exercised. Templates 870-879, controls 1850-1899.
#pragma once

#define IDD_LIST_SAMPLE 870
#define IDD_LIST_INSTANCES 871
#define IDD_LIST_INSTANCES_SINGLE 872
#define IDD_LIST_ELEMENT 873

#define IDC_LS_MULTI 1850
#define IDC_LS_SINGLE 1851
#define IDC_LS_NAME 1852
#define IDC_LS_NEW 1853
#define IDC_LS_INSERT 1854
#define IDC_LS_DELETE 1855
#define IDC_LS_COUNT 1856
#define IDC_LS_LABEL 1857
