<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_GB">
<context>
    <name>$User:Customization</name>
    <message>
        <source>CupPreselectionMachineCup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>$User:PaymentNames</name>
    <message>
        <source>coin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cashless1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cashless2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>$User:Questionnaire</name>
    <message>
        <source>Questionnaire Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questionnaire String</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>$User:WebViewsNames</name>
    <message>
        <source>Web Tab 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Tab 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Tab 3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlwaysIdleDialog</name>
    <message>
        <source>Cancel</source>
        <extracomment>Cancel button title in always idle dialog</extracomment>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No credit card detected</source>
        <translation>No se ha detectado ninguna tarjeta</translation>
    </message>
    <message>
        <source>Please insert credit card</source>
        <translation>Introduzca la tarjeta</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Precio</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Cashless </source>
        <translation>Sin efectivo </translation>
    </message>
    <message>
        <source>Present media </source>
        <translation>Acerque el soporte </translation>
    </message>
</context>
<context>
    <name>BoilerFillingVeltaMir</name>
    <message>
        <source>Fill/Empty Boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill and empty the boilers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not allowed with simulation actuator board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because boiler installation is running, wait until procedure finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The boilers are hot: wait for them to cool down or override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emptying in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open and close the valves to empty the circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the end of cooling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue to empty the Air Break?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat lowing temperature selection?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procedure completed, please turn off the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAILURE PRESENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory emptying of the hydraulic circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field emptying of the hydraulic circuit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual filling of the first boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual filling of the second boiler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the air break</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Override</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Cancelar</translation>
    </message>
    <message>
        <source>Valve 1 open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 1 closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 2 open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valve 2 closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BranchPipeSettingsView</name>
    <message>
        <source>Branch Pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Branch pipe positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position for cold water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position for hot water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait time after cup removal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowseByNeeds</name>
    <message>
        <source>Filter not available</source>
        <translation>Filtro no disponible</translation>
    </message>
    <message>
        <source>FILTER</source>
        <translation>FILTRO</translation>
    </message>
    <message>
        <source>Results: </source>
        <translation>Resultados: </translation>
    </message>
</context>
<context>
    <name>CanisterFilling</name>
    <message>
        <source>Canister</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanisterView</name>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Select ingredient</source>
        <extracomment>Text shown to final user</extracomment>
        <translation>Seleccione un ingrediente</translation>
    </message>
    <message>
        <source>Tel. </source>
        <translation>Tel. </translation>
    </message>
    <message>
        <source>INGREDIENTS</source>
        <translation>INGREDIENTES</translation>
    </message>
    <message>
        <source>ALLERGENS</source>
        <translation>ALÉRGENOS</translation>
    </message>
    <message>
        <source>GLOBAL ALLERGENS</source>
        <translation>ALÉRGENOS GENERALES</translation>
    </message>
    <message>
        <source>NUTRITIONAL INFORMATION</source>
        <translation>INFORMACIÓN NUTRICIONAL</translation>
    </message>
    <message>
        <source> - per 100g</source>
        <translation> - por 100 g</translation>
    </message>
    <message>
        <source>Operator
 Information</source>
        <extracomment>Text for the button that show the information of the operator</extracomment>
        <translation>Información
 del operador</translation>
    </message>
</context>
<context>
    <name>CategoryUnavailableDialog</name>
    <message>
        <source>Category unavailable</source>
        <translation>Categoría no disponible</translation>
    </message>
    <message>
        <source>Related failure list:</source>
        <translation>Averías relacionadas:</translation>
    </message>
</context>
<context>
    <name>ChooseCup</name>
    <message>
        <source>Choose your cup</source>
        <translation>Elija su vaso</translation>
    </message>
    <message>
        <source>Own cup</source>
        <translation>Taza propia</translation>
    </message>
</context>
<context>
    <name>CupCarrierSettingsView</name>
    <message>
        <source>Cup Carrier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup carrier positions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failure moving cup carrier in dispensing position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup drop position time adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/100 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispensing vane position time adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to cup drop position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to dispensing position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CupDispenserSettingsView</name>
    <message>
        <source>Cup Dispenser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup dispenser times and cup constraints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup mandatory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine cup required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The no cup choice will be erased for all recipes. Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup will be set for all recipes. Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup settling time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting cup presence time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Cup option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup constraints</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizationSlider</name>
    <message>
        <source>light</source>
        <translation>suave</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>extra</source>
        <translation>extra</translation>
    </message>
    <message>
        <source>no syrup</source>
        <translation>sin sirope</translation>
    </message>
    <message>
        <source>syrup</source>
        <translation>sirope</translation>
    </message>
    <message>
        <source>no sugar</source>
        <translation>sin azúcar</translation>
    </message>
    <message>
        <source>high sugar</source>
        <translation>mucho azúcar</translation>
    </message>
    <message>
        <source>short</source>
        <translation>corto</translation>
    </message>
    <message>
        <source>long</source>
        <translation>largo</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vacío</translation>
    </message>
    <message>
        <source>paper</source>
        <translation>papel</translation>
    </message>
    <message>
        <source>plastic</source>
        <translation>plástico</translation>
    </message>
    <message>
        <source>small</source>
        <translation>pequeño</translation>
    </message>
    <message>
        <source>big</source>
        <translation>grande</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
</context>
<context>
    <name>Dispensing</name>
    <message>
        <source>please take your beverage</source>
        <translation>Retire su bebida</translation>
    </message>
    <message>
        <source>please take your product</source>
        <translation>Retire su producto</translation>
    </message>
    <message>
        <source>Selection Failed</source>
        <translation>Selección fallida</translation>
    </message>
    <message>
        <source>VIDEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RSS FEED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>PARAR</translation>
    </message>
    <message>
        <source>Dispensing Stopped. Please wait until the delivery complete</source>
        <translation>Dispensación detenida. Espere a que termine la entrega</translation>
    </message>
</context>
<context>
    <name>JugPopup</name>
    <message>
        <source>Choose the number of cup to be dispensed</source>
        <translation>Elija el número de vasos que desea</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>KeypadView</name>
    <message>
        <source>Invalid code</source>
        <translation>Código no válido</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRMAR</translation>
    </message>
</context>
<context>
    <name>LoyaltyView</name>
    <message>
        <source>Loyalty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loyalty QR code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid loyalty dates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable QRCode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable QRCode for products with beans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use test environment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First loyalty date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second loyalty date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validity text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MulticupRemoveCupDialog</name>
    <message>
        <source>Waiting multicup in position</source>
        <translation>Esperando a que el multicup esté en posición</translation>
    </message>
    <message>
        <source>Remove cup</source>
        <translation>Retire el vaso</translation>
    </message>
</context>
<context>
    <name>NotAvailableProductDialog</name>
    <message>
        <source>Technician already informed</source>
        <translation>Técnico ya informado</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Selection unavailable</source>
        <translation>Selección no disponible</translation>
    </message>
    <message>
        <source>Call for assistance</source>
        <translation>Llame al servicio técnico</translation>
    </message>
    <message>
        <source>Technician name</source>
        <translation>Nombre del técnico</translation>
    </message>
    <message>
        <source>Product not valid</source>
        <translation>Producto no válido</translation>
    </message>
    <message>
        <source>Related failure list:</source>
        <translation>Averías relacionadas:</translation>
    </message>
</context>
<context>
    <name>NutritionalInfoBox</name>
    <message>
        <source>INGREDIENTS</source>
        <translation>INGREDIENTES</translation>
    </message>
    <message>
        <source>ALLERGENS</source>
        <translation>ALÉRGENOS</translation>
    </message>
    <message>
        <source>GLOBAL ALLERGENS</source>
        <translation>ALÉRGENOS GENERALES</translation>
    </message>
    <message>
        <source>serving size</source>
        <translation>tamaño de la porción</translation>
    </message>
    <message>
        <source>NUTRITIONAL INFORMATION</source>
        <translation>INFORMACIÓN NUTRICIONAL</translation>
    </message>
</context>
<context>
    <name>OpenDaddPopup</name>
    <message>
        <source>OPEN DOOR</source>
        <translation>ABRIR PUERTA</translation>
    </message>
    <message>
        <source>Click the button to open the door</source>
        <translation>Pulse el botón para abrir la puerta</translation>
    </message>
</context>
<context>
    <name>PopupCredito</name>
    <message>
        <source>discard token and insert credit</source>
        <translation>Descarte la ficha e introduzca crédito</translation>
    </message>
    <message>
        <source>insert credit</source>
        <translation>introduzca crédito</translation>
    </message>
</context>
<context>
    <name>PreDeliverySettingsView</name>
    <message>
        <source>Pre-delivery heating, cooling, rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-delivery heating, rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heating, cooling and rinsing before a delivery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Database loaded yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant water heating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso water heating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cold water cooling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hot water rinsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whippers rinsing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Product</name>
    <message>
        <source>Waiting reset Multicup in progress</source>
        <translation>Reinicio del multicup en curso</translation>
    </message>
    <message>
        <source>Waiting for delivery area door</source>
        <translation>Esperando la puerta de la zona de entrega</translation>
    </message>
    <message>
        <source>Jug facilities disabled with a Free Vend Token or a Vend Token inserted</source>
        <translation>Dispensación en jarra desactivada con una ficha gratuita o una ficha introducida</translation>
    </message>
    <message>
        <source>Nutritional and allergen information</source>
        <translation>Información nutricional y alérgenos</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELAR</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRMAR</translation>
    </message>
    <message>
        <source>Waiting for sale approval</source>
        <translation>Esperando la aprobación de la venta</translation>
    </message>
</context>
<context>
    <name>ProductAlertDialog</name>
    <message>
        <source>Waiting QR code</source>
        <translation>Esperando el código QR</translation>
    </message>
</context>
<context>
    <name>ProductsList</name>
    <message>
        <source>This category is empty.
All products are unavailable or the machine is out of order.</source>
        <translation>Esta categoría está vacía.
Todos los productos no están disponibles o la máquina está fuera de servicio.</translation>
    </message>
</context>
<context>
    <name>RecipeCustomizationFactoryVeltaMiravel</name>
    <message>
        <source>No model settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No espresso or powder coffee found in recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No instant preparation step found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No milk found in recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sugar found in recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recipe doesn&apos;t contains a coffee preparation step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No chocolate found in recipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vanilla or caramel syrup found in special canister</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectionModeBanner</name>
    <message>
        <source>Discover all the products</source>
        <translation>Descubra todos los productos</translation>
    </message>
    <message>
        <source>Customize your drink</source>
        <translation>Personalice su bebida</translation>
    </message>
    <message>
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELECTION BY CATEGORIES</source>
        <translation>SELECCIÓN POR CATEGORÍAS</translation>
    </message>
</context>
<context>
    <name>SelectionUnavailableDialog</name>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>is not available</source>
        <translation>no está disponible</translation>
    </message>
</context>
<context>
    <name>ShellFooter</name>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
</context>
<context>
    <name>ShellHeader</name>
    <message>
        <source>Error displaying payment mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Vend</source>
        <translation>Venta de prueba</translation>
    </message>
    <message>
        <source>Free Vend Token</source>
        <translation>Ficha gratuita</translation>
    </message>
    <message>
        <source>Free Vend</source>
        <translation>Venta gratuita</translation>
    </message>
    <message>
        <source>Single Free Vend</source>
        <translation>Venta gratuita única</translation>
    </message>
    <message>
        <source>Check the payment Vend mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>credit</source>
        <comment>Label under the credit number</comment>
        <translation>crédito</translation>
    </message>
    <message>
        <source>Token Vend</source>
        <translation>Venta con ficha</translation>
    </message>
    <message>
        <source>no change</source>
        <translation>no devuelve cambio</translation>
    </message>
    <message>
        <source>Cup detected</source>
        <translation>Vaso detectado</translation>
    </message>
    <message>
        <source>Only own cup</source>
        <translation>Solo taza propia</translation>
    </message>
    <message>
        <source>multicup moving</source>
        <comment>Multicup is moving</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cup claw moving</source>
        <comment>Cup claw is moving</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Technical UI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BACK</source>
        <translation>ATRÁS</translation>
    </message>
    <message>
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIRECT SELECTION</source>
        <translation>SELECCIÓN DIRECTA</translation>
    </message>
    <message>
        <source>OPEN DOOR TO USE YOUR CUP</source>
        <translation>ABRA LA PUERTA PARA USAR SU TAZA</translation>
    </message>
</context>
<context>
    <name>SubCategories</name>
    <message>
        <source>Sweet Snacks</source>
        <translation>Snacks dulces</translation>
    </message>
    <message>
        <source>Drink Cans</source>
        <translation>Latas</translation>
    </message>
    <message>
        <source>Salty Snacks</source>
        <translation>Snacks salados</translation>
    </message>
    <message>
        <source>Bottled Drinks</source>
        <translation>Bebidas embotelladas</translation>
    </message>
    <message>
        <source>Type the selection number</source>
        <translation>Escriba el número de selección</translation>
    </message>
</context>
<context>
    <name>SugarPreselection</name>
    <message>
        <source>SUGAR</source>
        <translation>AZÚCAR</translation>
    </message>
</context>
<context>
    <name>TestMachineVeltaMirManual</name>
    <message>
        <source>Test Components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test the machine&apos;s components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dosers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mixers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second cup drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stirrer drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer step by step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brewer fast test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capsule release</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waste bucket micro switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drip tray full micro switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drip tray presence micro switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispensing light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boilers temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nozzle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mechanical counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml brewer 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml brewer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml mixer A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml mixer B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml mixer C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml mixer D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml mixer E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ml hot water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syrup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coffee to go</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multicup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delivery area door</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tea brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not available because of failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed to erogate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestMachineVeltaMirOutput</name>
    <message>
        <source>Test Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch the outputs on and off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispense light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mechanical counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UVC light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder regulation 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grinder regulation 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso brewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestProcedureDialog</name>
    <message>
        <source>STOP</source>
        <translation type="unfinished">PARAR</translation>
    </message>
    <message>
        <source>Next attempt in %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMirLightsParameters</name>
    <message>
        <source>Lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door, cup and UVC lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lights settings saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Door Lights State in Out Of Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup Lights</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UVC Lights</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelBaseView</name>
    <message>
        <source>Not available because of Machine control board error</source>
        <translation>No disponible por un error de la placa de control</translation>
    </message>
    <message>
        <source>Please select a configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a configuration group and a configuration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelBoilerParametersView</name>
    <message>
        <source>Capsule type and set point boiler temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler temperatures and boost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso boiler temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boiler temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boost time on first coffee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High altitude installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espresso boost time threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani espresso boost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tossani espresso boost time threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant boiler temperature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelCupSettings</name>
    <message>
        <source>Cup Sensors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sensor mode and dispensing area lighting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t change cup sensor properties when multicup kit is enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup setting will be erased for all recipes. Do you wish to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cup sensor mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dispensing area lighting time after dispensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/10 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelGuiCustomModify</name>
    <message>
        <source>Application logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagination arrow left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pagination arrow right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small arrow left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small arrow right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter web pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave web pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own cup</source>
        <translation type="unfinished">Taza propia</translation>
    </message>
    <message>
        <source>Titles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify Customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures, colours and fonts of the customer package</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures, colours and fonts of the customer screens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid colour: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mirrored from the left one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>height %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelGuiPackage</name>
    <message>
        <source>VeltaMiravel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VeltaMiravel layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VeltaMiravelUserUI</name>
    <message>
        <source>Technical &amp;Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate &amp;Failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit &amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitForCupDialog</name>
    <message>
        <source>Insert own cup</source>
        <translation>Coloque su taza</translation>
    </message>
</context>
<context>
    <name>WebArea</name>
    <message>
        <source>Failed loading page</source>
        <extracomment>Failed loading message in web views</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading %1%</source>
        <extracomment>Loading message in web views</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
